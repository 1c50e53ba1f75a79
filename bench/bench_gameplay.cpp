// The game scene as it plays, with the hole launched through a field of boxes again and again
// (its floor moving under them keeps them awake, as in play): every component, routine,
// contact scan and frame included, against the same simulation on plain Bullet. For each chunk
// of steps the raw side starts from the game's bodies as they were, applies what the game did
// to them between Bullet's steps (suction, braking, friction, bodies taken out), and steers
// the hole's bodies along the poses and speeds they had. The two run in alternating chunks in
// one process. Also: heap allocations of the game's frames while it plays.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "AllocationCounter.inl"
#include "GameField.h"
#include "GoalTable.h"
#include "PairedRatio.h"
#include "RawMirror.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/GameEvents.h"
#include "game/core/ScreensState.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/BoxesPhysicsInteractions.h"
#include "game/gameplay/GameLocation.h"
#include "game/gameplay/HoleMovementController.h"
#include "support/ResetEverything.h"

namespace {

using bench_field::kStep;
constexpr int kChunk = 25;

struct Run {
  int boxes;
  int steps;  // per round
  PairedRatio ratio;
  int minAwake = 1 << 30;
  size_t allocs = 0, bulletAllocs = 0;  // over the steady frames of every round
  int counted = 0;
  size_t warmupAllocs = 0;  // most in the first chunk of any round
};
Run g_runs[] = {{300, 1000, {}, 1 << 30}, {3000, 400, {}, 1 << 30}};
// The first chunk of each round starts the game's buffers and pools: its allocations are
// bounded, not zero.
constexpr size_t kWarmupBound = 2000;

std::vector<BoxBehaviour*> g_boxes;

double Seconds(PairedRatio::Clock::time_point since) {
  return std::chrono::duration<double>(PairedRatio::Clock::now() - since).count();
}

void BM_GameplayAgainstRawBullet(benchmark::State& state) {
  Run& run = g_runs[state.range(0)];
  for (auto _ : state) {
    if (!bench_field::StartGameWithBoxes(run.boxes, g_boxes)) {
      state.SkipWithError("the game scene did not start");
      return;
    }
    // The hole itself is a dynamic body in the game that the player launches: on the raw
    // side it stays one, steered along its game path.
    RawMirror raw([](engine::PhysicsBody* b) {
      return b->gameObject()->GetComponent<HoleMovementController>() != nullptr;
    });
    double engineSeconds = run.ratio.secondsB();
    for (int done = 0; done < run.steps; done += kChunk) {
      // The game first, watched; then the raw side from the same start with the same changes.
      raw.Record();
      size_t before = alloc_count::Allocations();
      size_t bulletBefore = alloc_count::BulletAllocations();
      auto start = PairedRatio::Clock::now();
      for (int i = 0; i < kChunk; ++i) {
        bench_field::Aim(done + i);
        engine::Application::Get().RunFrame(kStep);
      }
      double game = Seconds(start);
      size_t made = alloc_count::Allocations() - before;
      if (done == 0) {
        run.warmupAllocs = std::max(run.warmupAllocs, made);
      } else {
        run.allocs += made;
        run.bulletAllocs += alloc_count::BulletAllocations() - bulletBefore;
        run.counted += kChunk;
      }
      game -= raw.StopRecording();
      raw.PrepareReplay();
      start = PairedRatio::Clock::now();
      for (int k = 0; k < raw.recordedSteps(); ++k) raw.Replay(k, kStep);
      run.ratio.Add(Seconds(start), game);
      run.minAwake = std::min(run.minAwake, bench_field::AwakeBoxes(g_boxes));
    }
    state.SetIterationTime(run.ratio.secondsB() - engineSeconds);
  }
  ResetEverything();
  state.counters["ratio_median"] = run.ratio.Median();
  state.counters["min_awake"] = run.minAwake;
  state.counters["steady_allocs"] = static_cast<double>(run.allocs);
}
BENCHMARK(BM_GameplayAgainstRawBullet)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  engine::Resources::SetContentRoot(QUILLMOOR_CONTENT_DIR);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double goals[] = {1.10, 1.15};
  for (int i = 0; i < 2; ++i) {
    Run& run = g_runs[i];
    if (run.ratio.empty()) continue;
    char name[96], goal[16];
    std::snprintf(name, sizeof name, "gameplay / raw Bullet, %d boxes (at least %d awake)",
                  run.boxes, run.minAwake);
    std::snprintf(goal, sizeof goal, "<= %.2f", goals[i]);
    GoalTable::Record(name, run.ratio.Describe(), goal, run.ratio.Median() <= goals[i]);
  }
  // At 3000 boxes the contacts outgrow the collision pools the engine keeps (sized for the
  // shipped stages), and Bullet takes each further manifold from the heap: printed, no goal.
  for (const Run& run : g_runs) {
    if (run.counted == 0) continue;
    char name[96], measured[96], goal[32];
    std::snprintf(measured, sizeof measured, "%.3f (%zu in %d frames, %zu in Bullet)",
                  static_cast<double>(run.allocs) / run.counted, run.allocs, run.counted,
                  run.bulletAllocs);
    if (run.boxes != g_runs[0].boxes) {
      std::printf("heap allocations per steady frame, headless play, %d boxes: %s\n", run.boxes,
                  measured);
      continue;
    }
    std::snprintf(name, sizeof name, "heap allocations per steady frame, headless play, %d boxes",
                  run.boxes);
    GoalTable::Record(name, measured, "0", run.allocs == 0);
    std::snprintf(name, sizeof name,
                  "heap allocations, warm-up (first %d frames of a game), %d boxes", kChunk,
                  run.boxes);
    std::snprintf(measured, sizeof measured, "%zu at most", run.warmupAllocs);
    std::snprintf(goal, sizeof goal, "<= %zu", kWarmupBound);
    GoalTable::Record(name, measured, goal, run.warmupAllocs <= kWarmupBound);
  }
  return 0;
}
