// Raising an engine event with N member listeners, against the plain baseline: a vector of
// std::function called in a loop. The goal pairs the two in alternating chunks in one process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "AllocationCounter.h"
#include "AllocationCounter.inl"
#include "GoalTable.h"
#include "PairedRatio.h"
#include "engine/core/Event.h"

namespace {

struct Sink {
  int64_t total = 0;
  void Hear(const int& v) { total += v; }
};

double g_allocsPerRaise = -1;

void BM_EventRaise(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<Sink> sinks(static_cast<size_t>(n));
  engine::Event<int> event;
  for (auto& s : sinks) event.Join<&Sink::Hear>(&s);
  size_t before = alloc_count::Allocations();
  int64_t raises = 0;
  for (auto _ : state) {
    event.Raise(1);
    ++raises;
  }
  size_t allocs = alloc_count::Allocations() - before;
  benchmark::DoNotOptimize(sinks.data());
  double perRaise = static_cast<double>(allocs) / static_cast<double>(raises ? raises : 1);
  g_allocsPerRaise = std::max(g_allocsPerRaise, perRaise);
  state.counters["allocs_per_raise"] = perRaise;
  state.counters["listeners"] = n;
}

void BM_FunctionLoop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<Sink> sinks(static_cast<size_t>(n));
  std::vector<std::function<void(const int&)>> fns;
  for (auto& s : sinks) fns.emplace_back([&s](const int& v) { s.Hear(v); });
  for (auto _ : state) {
    for (auto& f : fns) f(1);
  }
  benchmark::DoNotOptimize(sinks.data());
  state.counters["listeners"] = n;
}

// 100 listeners, 2000 raises a side per pair.
PairedRatio PairEventAgainstLoop() {
  constexpr int kListeners = 100, kRaises = 2000, kPairs = 60;
  std::vector<Sink> sinks(kListeners);
  engine::Event<int> event;
  for (auto& s : sinks) event.Join<&Sink::Hear>(&s);
  std::vector<std::function<void(const int&)>> fns;
  for (auto& s : sinks) fns.emplace_back([&s](const int& v) { s.Hear(v); });
  PairedRatio ratio;
  for (int p = 0; p < kPairs; ++p)
    ratio.Pair(
        [&] {
          for (int i = 0; i < kRaises; ++i) {
            for (auto& f : fns) f(1);
            benchmark::ClobberMemory();
          }
        },
        [&] {
          for (int i = 0; i < kRaises; ++i) {
            event.Raise(1);
            benchmark::ClobberMemory();
          }
        });
  benchmark::DoNotOptimize(sinks.data());
  return ratio;
}

}  // namespace

BENCHMARK(BM_EventRaise)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_FunctionLoop)->Arg(1)->Arg(10)->Arg(100);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PairedRatio ratio = PairEventAgainstLoop();
  GoalTable::Record("event raise / plain function loop, 100 listeners", ratio.Describe(), "<= 1.25",
                    ratio.Median() <= 1.25);
  if (g_allocsPerRaise >= 0) {
    char measured[32];
    std::snprintf(measured, sizeof measured, "%.3f", g_allocsPerRaise);
    GoalTable::Record("heap allocations per event raise", measured, "0", g_allocsPerRaise == 0);
  }
  return 0;
}
