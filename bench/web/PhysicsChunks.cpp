#include "PhysicsChunks.h"

#include <algorithm>
#include <chrono>

#include "GameField.h"
#include "engine/loop/Application.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// Times what Bullet does inside each step, without the engine's syncing around it.
class StepTimer : public engine::PhysicsWorld::StepObserver {
 public:
  void BeforeSimulation() override { start_ = Clock::now(); }
  void AfterSimulation() override { seconds += Since(start_); }
  double seconds = 0;

 private:
  Clock::time_point start_;
};

}  // namespace

bool PhysicsChunks::Start(int boxes) {
  frame_ = 0;
  return bench_field::StartGameWithBoxes(boxes, boxes_);
}

PhysicsChunks::Chunk PhysicsChunks::Run(int frames) {
  StepTimer timer;
  auto& world = engine::PhysicsWorld::Get();
  world.SetStepObserver(&timer);
  Chunk chunk;
  chunk.minAwake = static_cast<int>(boxes_.size());
  for (int i = 0; i < frames; ++i, ++frame_) {
    bench_field::Aim(frame_);
    auto start = Clock::now();
    engine::Application::Get().RunFrame(bench_field::kStep);
    chunk.frameSeconds += Since(start);
    chunk.minAwake = std::min(chunk.minAwake, bench_field::AwakeBoxes(boxes_));
  }
  world.SetStepObserver(nullptr);
  chunk.stepSeconds = timer.seconds;
  return chunk;
}
