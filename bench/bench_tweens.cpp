#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "AllocationCounter.h"
#include "AllocationCounter.inl"
#include "GoalTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/loop/Application.h"
#include "engine/tween/PathAnimation.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

double g_allocsPerFrame = -1;  // at 1000 tweens

// N running tweens of every kind (moves, values, a curve, a path), frame after frame. The
// steady state must not allocate.
void BM_TweenFrame(benchmark::State& state) {
  using namespace engine;
  World::Get().Reset();
  Application::Get().Reset();
  Time::Reset();
  TweenManager::Get().Reset();
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    Transform* t = GameObject::Create("t")->transform();
    Tweens::Move(t, {1, 0, static_cast<float>(i)}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    float* v = &values[static_cast<size_t>(i)];
    Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.7f)
        .SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1))
        .SetLoops(-1);
    if (i % 10 == 0) {
      auto* path = GameObject::Create("path")->AddComponent<PathAnimation>();
      path->waypoints = {{3, 0, 0}, {3, 0, 3}};
      path->pathType = PathType::CatmullRom;
    }
  }
  Application& app = Application::Get();
  app.RunFrames(3);  // past the first frame, where tweens and paths start
  size_t before = alloc_count::Allocations();
  int64_t frames = 0;
  for (auto _ : state) {
    app.RunFrame();
    ++frames;
  }
  size_t allocs = alloc_count::Allocations() - before;
  benchmark::DoNotOptimize(values.data());
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(frames ? frames : 1));
  state.counters["tweens"] = TweenManager::Get().ActiveCount();
  if (n == 1000)
    g_allocsPerFrame = static_cast<double>(allocs) / static_cast<double>(frames ? frames : 1);
  World::Get().Reset();
  TweenManager::Get().Reset();
}

}  // namespace

BENCHMARK(BM_TweenFrame)->Arg(10)->Arg(100)->Arg(1000);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_allocsPerFrame >= 0) {
    char measured[32];
    std::snprintf(measured, sizeof measured, "%.3f", g_allocsPerFrame);
    GoalTable::Record("heap allocations per frame, 1000 running tweens", measured, "0",
                      g_allocsPerFrame == 0);
  }
  return 0;
}
