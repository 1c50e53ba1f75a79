// Loading and unloading a field of boxes from the shipped box template: the first load of the
// run (the template read from disk), later loads, and unloads, at 300 and 3000 boxes. Both
// sizes run in alternation in one process; the figure is the cost per box at 3000 over the
// cost per box at 300, which stays near 1 while loads and unloads are linear. The shipped
// boxes start kinematic and never pair, so a second field is made dynamic and settles until
// its boxes touch before it is torn down: there the work grows with the pairs, and the line
// it prints gives the cost per pair too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "GoalTable.h"
#include "PairedRatio.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/loop/Application.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/ResetEverything.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSmall = 300, kBig = 3000;
constexpr int kColumns = 20, kRows = 15;

PairedRatio g_load, g_unload, g_touching;
double g_touchingGone[2] = {0, 0}, g_pairs[2] = {0, 0};
int g_touchingCycles = 0;
double g_cold = -1;
double g_warm[2] = {0, 0}, g_gone[2] = {0, 0};
int g_cycles = 0;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Instantiates `count` boxes under one parent and starts them. The physics step of the next
// frame is play, not loading, and runs untimed.
engine::GameObject* Load(int count) {
  auto cube = engine::Resources::LoadTemplate("boxes/cube");
  if (!cube) return nullptr;
  auto* parent = engine::GameObject::Create("Field");
  for (int i = 0; i < count; ++i) {
    int layer = i / (kColumns * kRows), cell = i % (kColumns * kRows);
    cube->Instantiate({-5.2f + 0.55f * static_cast<float>(cell % kColumns),
                       0.25f + 0.52f * static_cast<float>(layer),
                       -2.0f + 0.6f * static_cast<float>(cell / kColumns)},
                      engine::Quaternion::identity(), parent->transform());
  }
  engine::World::Get().RunStart();
  return parent;
}

double TimedLoad(int count, engine::GameObject*& field) {
  auto start = Clock::now();
  field = Load(count);
  double s = Seconds(start);
  engine::Application::Get().RunFrame();
  return s;
}

// Destroys the field and runs the end of frame that takes it down.
double TimedUnload(engine::GameObject* field) {
  engine::Application::Get().RunFrame();
  auto start = Clock::now();
  engine::Object::Destroy(field);
  engine::World::Get().RunDeferredDestruction();
  double s = Seconds(start);
  engine::Application::Get().RunFrame();
  return s;
}

void BM_LoadAndUnloadBoxes(benchmark::State& state) {
  ResetEverything();
  engine::Resources::Clear();
  engine::GameObject* field = nullptr;
  // The run's first load reads and parses the template.
  g_cold = TimedLoad(kSmall, field) / kSmall;
  if (!field) {
    state.SkipWithError("the box template did not load");
    return;
  }
  TimedUnload(field);
  for (auto _ : state) {
    double load[2], unload[2];
    // Alternate which size goes first.
    for (int k = 0; k < 2; ++k) {
      int which = (g_cycles + k) % 2;
      int count = which ? kBig : kSmall;
      load[which] = TimedLoad(count, field) / count;
      unload[which] = TimedUnload(field) / count;
    }
    g_load.Add(load[0], load[1]);
    g_unload.Add(unload[0], unload[1]);
    for (int i = 0; i < 2; ++i) {
      g_warm[i] += load[i];
      g_gone[i] += unload[i];
    }
    ++g_cycles;
    state.SetIterationTime(load[1] * kBig + unload[1] * kBig);
  }
  ResetEverything();
}
BENCHMARK(BM_LoadAndUnloadBoxes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// The field made dynamic and stepped untimed until its boxes rest on one another.
engine::GameObject* LoadTouching(int count) {
  engine::GameObject* field = Load(count);
  if (!field) return nullptr;
  for (engine::Transform* t : field->transform()->children())
    if (auto* rb = t->gameObject()->GetComponent<engine::Rigidbody>()) rb->SetKinematic(false);
  for (int i = 0; i < 3; ++i) engine::PhysicsWorld::Get().Step(engine::Time::fixedDeltaTime);
  return field;
}

void BM_UnloadTouchingBoxes(benchmark::State& state) {
  ResetEverything();
  engine::Resources::Clear();
  for (auto _ : state) {
    double perPair[2];
    for (int k = 0; k < 2; ++k) {
      int which = (g_touchingCycles + k) % 2;
      int count = which ? kBig : kSmall;
      engine::GameObject* field = LoadTouching(count);
      if (!field) {
        state.SkipWithError("the box template did not load");
        return;
      }
      double pairs = static_cast<double>(engine::PhysicsWorld::Get().pairCount());
      double s = TimedUnload(field);
      g_touchingGone[which] += s / count;
      g_pairs[which] += pairs / count;
      perPair[which] = s / std::max(pairs, 1.0);
    }
    g_touching.Add(perPair[0], perPair[1]);
    ++g_touchingCycles;
    state.SetIterationTime(perPair[1]);
  }
  ResetEverything();
}
BENCHMARK(BM_UnloadTouchingBoxes)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  engine::Resources::SetContentRoot(QUILLMOOR_CONTENT_DIR);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_cycles == 0) return 0;
  std::printf(
      "per box: first load %.1f us; later loads %.1f us (300) and %.1f us (3000); unloads %.2f us "
      "(300) and %.2f us (3000)\n",
      g_cold * 1e6, g_warm[0] / g_cycles * 1e6, g_warm[1] / g_cycles * 1e6,
      g_gone[0] / g_cycles * 1e6, g_gone[1] / g_cycles * 1e6);
  if (g_touchingCycles > 0) {
    std::printf(
        "touching boxes, unloads per box: %.2f us (300, %.1f overlapping pairs a box) and "
        "%.2f us (3000, %.1f a box); cost per pair at 3000 / at 300: %s\n",
        g_touchingGone[0] / g_touchingCycles * 1e6, g_pairs[0] / g_touchingCycles,
        g_touchingGone[1] / g_touchingCycles * 1e6, g_pairs[1] / g_touchingCycles,
        g_touching.Describe().c_str());
  }
  GoalTable::Record("load, cost per box at 3000 / at 300", g_load.Describe(), "<= 2",
                    g_load.Median() <= 2.0);
  GoalTable::Record("unload, cost per box at 3000 / at 300", g_unload.Describe(), "<= 2",
                    g_unload.Median() <= 2.0);
  if (g_touchingCycles > 0)
    GoalTable::Record("touching unload, cost per pair at 3000 / at 300", g_touching.Describe(),
                      "<= 2", g_touching.Median() <= 2.0);
  return 0;
}
