// 500 dynamic boxes dropped on a static floor: PhysicsWorld with components (transform sync,
// write-back and contact scan included) against the same bodies on plain Bullet, stepped in
// alternating chunks in one process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "GoalTable.h"
#include "PairedRatio.h"
#include "RawMirror.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/loop/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr int kSteps = 300;  // the boxes fall and settle; with no sleep threshold none sleeps
constexpr int kChunk = 10;
constexpr int kColumns = 10, kRows = 25, kLayers = 2;  // 500 boxes
constexpr float kStep = 0.02f;

PairedRatio g_ratio;
int g_minAwake = 1 << 30, g_chunks = 0;

int AwakeBoxes() {
  int awake = 0;
  for (engine::PhysicsBody* b : engine::PhysicsWorld::Get().bodies())
    if (b->mode() == engine::PhysicsBody::Mode::Dynamic && b->bt().isActive()) ++awake;
  return awake;
}

void BuildEngineScene() {
  using namespace engine;
  World::Get().Reset();
  Application::Get().Reset();
  Time::Reset();
  Physics::Reset();
  auto* floor = GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
  for (int l = 0; l < kLayers; ++l)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        auto* box = GameObject::Create("Box");
        box->transform()->SetPosition({(static_cast<float>(c) - kColumns / 2) * 1.5f,
                                       0.6f + static_cast<float>(l) * 1.05f,
                                       (static_cast<float>(r) - kRows / 2) * 1.5f});
        box->AddComponent<BoxCollider>();
        // Awake throughout: a resting box still costs its contacts and solver rows.
        box->AddComponent<Rigidbody>()->SetSleepThreshold(0.0f);
      }
}

void BM_PhysicsWorldAgainstRawBullet(benchmark::State& state) {
  for (auto _ : state) {
    BuildEngineScene();
    RawMirror raw([](engine::PhysicsBody*) { return false; });
    double engineSeconds = g_ratio.secondsB();
    for (int done = 0; done < kSteps; done += kChunk) {
      g_ratio.Pair(
          [&] {
            for (int i = 0; i < kChunk; ++i) raw.Step(kStep);
          },
          [&] {
            for (int i = 0; i < kChunk; ++i) engine::PhysicsWorld::Get().Step(kStep);
          });
      g_minAwake = std::min(g_minAwake, AwakeBoxes());
      ++g_chunks;
    }
    state.SetIterationTime(g_ratio.secondsB() - engineSeconds);
  }
  engine::World::Get().Reset();
  state.counters["ratio_median"] = g_ratio.Median();
  state.counters["ratio_min"] = g_ratio.Min();
  state.counters["ratio_max"] = g_ratio.Max();
  state.counters["min_awake"] = g_minAwake;
}
BENCHMARK(BM_PhysicsWorldAgainstRawBullet)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!g_ratio.empty()) {
    std::printf("physics: at least %d of %d boxes awake after each of %d timed chunks\n",
                g_minAwake, kColumns * kRows * kLayers, g_chunks);
    char name[96];
    std::snprintf(name, sizeof name, "physics step / raw Bullet, 500 boxes (at least %d awake)",
                  g_minAwake);
    GoalTable::Record(name, g_ratio.Describe(), "<= 1.05", g_ratio.Median() <= 1.05);
  }
  return 0;
}
