// The game scene at 3000 boxes with the hole launched through them again and again (its floor
// moving under them keeps them awake), one game frame at a time, at several solver settings.
// The settings take turns chunk by chunk in one run, so each meets the same kind of field and
// the same load on the machine. Pin it to one core (taskset -c N) for the one-core figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "GameField.h"
#include "GoalTable.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/GameEvents.h"
#include "game/core/ScreensState.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/BoxesPhysicsInteractions.h"
#include "game/gameplay/GameLocation.h"
#include "support/ResetEverything.h"

namespace {

using bench_field::kStep;
constexpr int kBoxes = 3000;
constexpr int kChunk = 20;
constexpr int kRounds = 16;  // chunks per setting
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

struct Setting {
  std::string name;
  engine::Physics::Solver solver;
  std::vector<double> frameMs;
  int minAwake = 1 << 30;
  bool shipped = false;
};
std::vector<Setting> g_settings;
std::vector<BoxBehaviour*> g_boxes;

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

void BM_GameFrame3000Boxes(benchmark::State& state) {
  for (auto _ : state) {
    if (!bench_field::StartGameWithBoxes(kBoxes, g_boxes)) {
      state.SkipWithError("the game scene did not start");
      return;
    }
    // The settings the content ships, which the scene applied as it loaded.
    const engine::Physics::Solver shipped = engine::Physics::solver();
    g_settings.clear();
    auto add = [&](std::string name, int iterations, float processing, float breaking) {
      engine::Physics::Solver s = shipped;
      s.iterations = iterations;
      if (processing >= 0) s.contactProcessingThreshold = processing;
      if (breaking > 0) s.contactBreakingThreshold = breaking;
      g_settings.push_back({std::move(name), s, {}});
    };
    for (int n : {10, 8, 7, 6, 5, 4}) add(std::to_string(n) + " iterations", n, -1, 0);
    add("5 iterations, contacts solved within 0.005", 5, 0.005f, 0);
    add("5 iterations, contacts broken beyond 0.01", 5, -1, 0.01f);
    g_settings.push_back({"shipped", shipped, {}});
    g_settings.back().shipped = true;
    int frame = 0;
    for (int round = 0; round < kRounds; ++round)
      for (Setting& s : g_settings) {
        engine::Physics::SetSolver(s.solver);
        for (int i = 0; i < kChunk; ++i, ++frame) {
          bench_field::Aim(frame);
          auto start = std::chrono::steady_clock::now();
          engine::Application::Get().RunFrame(kStep);
          // The first round warms the pools and lets the field get moving.
          if (round > 0)
            s.frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        if (round > 0) s.minAwake = std::min(s.minAwake, bench_field::AwakeBoxes(g_boxes));
      }
    engine::Physics::SetSolver(shipped);
  }
  ResetEverything();
  for (const Setting& s : g_settings) {
    std::string key = s.name;
    std::replace(key.begin(), key.end(), ' ', '_');
    state.counters[key + "_ms"] = Percentile(s.frameMs, 0.5);
  }
}
BENCHMARK(BM_GameFrame3000Boxes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  engine::Resources::SetContentRoot(QUILLMOOR_CONTENT_DIR);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const Setting& s : g_settings) {
    if (s.frameMs.empty()) continue;
    double median = Percentile(s.frameMs, 0.5);
    double low = *std::min_element(s.frameMs.begin(), s.frameMs.end());
    double high = *std::max_element(s.frameMs.begin(), s.frameMs.end());
    double p90 = Percentile(s.frameMs, 0.9);
    char measured[128];
    std::snprintf(measured, sizeof measured,
                  "%.1f ms median (min %.1f, p90 %.1f, max %.1f; %zu frames, at least %d awake)",
                  median, low, p90, high, s.frameMs.size(), s.minAwake);
    if (s.shipped) {
      char name[96];
      std::snprintf(name, sizeof name, "game frame, 3000 boxes, shipped solver (%d iterations)",
                    s.solver.iterations);
      GoalTable::Record(name, measured, "<= 16.7 ms", median <= kFrameBudgetMs);
    } else {
      std::printf("game frame, 3000 boxes, %s: %s\n", s.name.c_str(), measured);
    }
  }
  return 0;
}
