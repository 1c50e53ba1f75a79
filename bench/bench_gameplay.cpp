// The game scene as it plays, with the hole launched through a field of boxes again and again
// (its floor moving under them keeps them awake, as in play): every component, routine,
// contact scan and frame included, against the same bodies on plain Bullet with the hole's
// bodies replaying the poses they had in the game. The two run in alternating chunks of
// steps in one process. Also: heap allocations of the game's frames while it plays.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "AllocationCounter.inl"
#include "GoalTable.h"
#include "PairedRatio.h"
#include "RawMirror.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameEvents.h"
#include "game/core/ScreensState.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/BoxesPhysicsInteractions.h"
#include "game/gameplay/GameLocation.h"
#include "game/gameplay/HoleMovementController.h"
#include "support/ResetEverything.h"

namespace {

constexpr float kStep = 0.02f;  // one fixed step per frame
constexpr int kChunk = 25;
constexpr int kColumns = 20, kRows = 15;  // 300 boxes a layer

struct Run {
  int boxes;
  int steps;  // per round
  PairedRatio ratio;
  int minAwake = 1 << 30;
  double allocsPerFrame = -1;
  size_t allocs = 0;  // over the frames counted in the last round
  int counted = 0;
};
Run g_runs[] = {{300, 1000, {}, 1 << 30, -1}, {3000, 400, {}, 1 << 30, -1}};

std::vector<BoxBehaviour*> g_boxes;

// The shipped game scene with its first stage started and its boxes replaced by layers of
// cubes over the field.
bool StartGameWithBoxes(int count) {
  ResetEverything();
  g_boxes.clear();
  if (!engine::SceneLoader::LoadScene("Game")) return false;
  for (int i = 0; i < 300 && !GameEvents::CurrentLocation(); ++i)
    engine::Application::Get().RunFrame(kStep);
  GameLocation* loc = GameEvents::CurrentLocation();
  if (loc == nullptr) return false;
  ScreensState::PushScreen(AppScreen::Gameplay, true, false);
  for (int i = 0; i < 10; ++i) engine::Application::Get().RunFrame(kStep);
  for (BoxBehaviour* box : loc->Boxes()) box->gameObject()->SetActive(false);
  auto cube = engine::Resources::LoadTemplate("boxes/cube");
  if (!cube) return false;
  float z0 = loc->transform()->position().z;
  for (int i = 0; i < count; ++i) {
    int layer = i / (kColumns * kRows), cell = i % (kColumns * kRows);
    engine::Vector3 at{-5.2f + 0.55f * static_cast<float>(cell % kColumns),
                       0.25f + 0.52f * static_cast<float>(layer),
                       z0 - 2.0f + 0.6f * static_cast<float>(cell / kColumns)};
    auto* go = cube->Instantiate(at, engine::Quaternion::identity(), loc->transform());
    auto* box = go->GetComponent<BoxBehaviour>();
    box->ActivatePhysics(false);
    BoxesPhysicsInteractions::RegisterBoxCollider(box);
    g_boxes.push_back(box);
  }
  engine::Application::Get().RunFrame(kStep);
  return true;
}

// A shot every 30 frames, as a busy player aims: press, pull back over ten frames, let go.
// The direction turns from shot to shot so the hole crosses the whole field.
void Aim(int frame) {
  int phase = frame % 30;
  if (phase > 11) return;
  float w = static_cast<float>(engine::Screen::width());
  float h = static_cast<float>(engine::Screen::height());
  float pull = static_cast<float>(std::min(phase, 10)) * 0.018f;
  float turn = static_cast<float>(frame / 30) * 2.4f;
  engine::Input::FeedPointer(phase < 11, w * (0.5f + pull * std::sin(turn)),
                             h * (0.36f - pull * std::cos(turn)));
}

int AwakeBoxes() {
  int awake = 0;
  for (BoxBehaviour* box : g_boxes) {
    if (!box->gameObject()->activeInHierarchy()) continue;
    auto* rb = box->GetComponent<engine::Rigidbody>();
    if (rb && !rb->isKinematic() && !rb->IsSleeping()) ++awake;
  }
  return awake;
}

void BM_GameplayAgainstRawBullet(benchmark::State& state) {
  Run& run = g_runs[state.range(0)];
  for (auto _ : state) {
    if (!StartGameWithBoxes(run.boxes)) {
      state.SkipWithError("the game scene did not start");
      return;
    }
    // The hole itself is a dynamic body in the game; here it follows its game path too.
    RawMirror raw([](engine::PhysicsBody* b) {
      return b->gameObject()->GetComponent<HoleMovementController>() != nullptr;
    });
    std::vector<RawMirror::Pose> poses;
    poses.reserve(raw.drivenCount() * kChunk);
    double engineSeconds = run.ratio.secondsB();
    size_t allocs = 0;
    int counted = 0;
    for (int done = 0; done < run.steps; done += kChunk) {
      poses.clear();
      // The game first: the raw side replays the poses its hole had.
      run.ratio.PairBFirst(
          [&] {
            for (int i = 0; i < kChunk; ++i)
              raw.Step(poses.data() + static_cast<size_t>(i) * raw.drivenCount(), kStep);
          },
          [&] {
            size_t before = alloc_count::Allocations();
            for (int i = 0; i < kChunk; ++i) {
              Aim(done + i);
              engine::Application::Get().RunFrame(kStep);
              raw.Record(poses);
            }
            // The first chunk warms the game's buffers and pools up.
            if (done > 0) {
              allocs += alloc_count::Allocations() - before;
              counted += kChunk;
            }
          },
          [&] { raw.Follow(); });
      run.minAwake = std::min(run.minAwake, AwakeBoxes());
    }
    if (counted > 0) run.allocsPerFrame = static_cast<double>(allocs) / counted;
    run.allocs = allocs;
    run.counted = counted;
    state.SetIterationTime(run.ratio.secondsB() - engineSeconds);
  }
  ResetEverything();
  state.counters["ratio_median"] = run.ratio.Median();
  state.counters["min_awake"] = run.minAwake;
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
  if (g_runs[0].allocsPerFrame >= 0) {
    char measured[64];
    std::snprintf(measured, sizeof measured, "%.2f (%zu in %d frames)", g_runs[0].allocsPerFrame,
                  g_runs[0].allocs, g_runs[0].counted);
    GoalTable::Record("heap allocations per frame, headless play, 300 boxes", measured, "0",
                      g_runs[0].allocsPerFrame == 0);
  }
  return 0;
}
