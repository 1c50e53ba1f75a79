#include "engine/loop/Application.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/loop/ApplicationPause.h"

namespace engine {

Application& Application::Get() {
  static Application app;
  return app;
}

void Application::AddSystem(FrameSystem* system) {
  if (!system || std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
  auto at = std::upper_bound(systems_.begin(), systems_.end(), system->order(),
                             [](int order, const FrameSystem* s) { return order < s->order(); });
  const long index = at - systems_.begin();
  systems_.insert(at, system);
  if (inPhase_ && index <= cursor_) ++cursor_;
}

void Application::RemoveSystem(FrameSystem* system) {
  auto at = std::find(systems_.begin(), systems_.end(), system);
  if (at == systems_.end()) return;
  const long index = at - systems_.begin();
  systems_.erase(at);
  if (inPhase_ && index <= cursor_) --cursor_;
}

template <class Hook>
void Application::RunPhase(FramePhase phase, Hook hook) {
  inPhase_ = true;
  for (cursor_ = 0; cursor_ < static_cast<long>(systems_.size()); ++cursor_) {
    FrameSystem* system = systems_[cursor_];
    if (system->RunsIn(phase)) hook(*system);
  }
  inPhase_ = false;
  cursor_ = -1;
}

void Application::Quit() {
  Get().quitRequested_ = true;
}

void Application::QuitWithFailure() {
  Get().failed_ = true;
  Quit();
}

void Application::RunFrame(float frameTime) {
  World& world = World::Get();
  if (paused_) {
    Time::unscaledDeltaTime = 0.0f;
    Time::deltaTime = 0.0f;
    fixedStepsLastFrame_ = 0;
    // The window still needs its picture (uncovered, or shown in the task switcher).
    if (renderEnabled) RunPhase(FramePhase::Render, [](FrameSystem& s) { s.Render(); });
    RunPhase(FramePhase::EndOfFrame, [](FrameSystem& s) { s.EndFrame(); });
    return;
  }
  frameTime = std::clamp(frameTime, 0.0f, Time::maximumDeltaTime);

  ++Time::frameCount;
  Time::unscaledDeltaTime = frameTime;
  Time::unscaledTime += frameTime;
  Time::deltaTime = frameTime * Time::timeScale;
  // The frame's time is sampled once, so every reader sees the same value.
  Time::time += Time::deltaTime;

  // 1. Fixed steps: as many as are due, capped by the maximum frame time.
  accumulator_ += Time::deltaTime;
  const float step = Time::fixedDeltaTime;
  int maxSteps = static_cast<int>(std::ceil(Time::maximumDeltaTime / step - 1e-4f));
  int steps = 0;
  // A small tolerance keeps float round-off from dropping a due step.
  while (accumulator_ + 1e-6f >= step && steps < maxSteps) {
    accumulator_ -= step;
    ++steps;
    Time::inFixedTimeStep = true;
    Time::fixedTime += step;
    world.RunFixedUpdate();
    RunPhase(FramePhase::FixedStep, [step](FrameSystem& s) { s.FixedStep(step); });
    world.routines().ResumeAfterFixedStep();
    Time::inFixedTimeStep = false;
  }
  if (steps == maxSteps) accumulator_ = std::min(accumulator_, step);
  fixedStepsLastFrame_ = steps;

  // 2. Input: the pointer samples gathered since the last frame, then their routing.
  Input::BeginFrame();
  RunPhase(FramePhase::Input, [](FrameSystem& s) { s.ProcessInput(); });
  // 3. Start.
  world.RunStart();
  // 4. Update, then routines, then tweens and other after-update systems.
  world.RunUpdate();
  world.routines().ResumeFrame();
  RunPhase(FramePhase::Update, [](FrameSystem& s) { s.AfterUpdate(); });
  // 5. LateUpdate, then the late-update systems.
  world.RunLateUpdate();
  RunPhase(FramePhase::LateUpdate, [](FrameSystem& s) { s.AfterLateUpdate(); });
  // 6. Render.
  if (renderEnabled) RunPhase(FramePhase::Render, [](FrameSystem& s) { s.Render(); });
  // 7. End-of-frame routines.
  world.routines().ResumeEndOfFrame();
  // 8. Deferred destruction.
  world.RunDeferredDestruction();
  RunPhase(FramePhase::EndOfFrame, [](FrameSystem& s) { s.EndFrame(); });
}

void Application::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) RunFrame();
}

void Application::RunSeconds(float seconds) {
  const double end = Time::time + seconds;
  // Paused time never reaches the end.
  while (Time::time + 1e-6f < end && !quitRequested_ && !paused_) RunFrame();
}

void Application::Reset() {
  systems_.clear();
  accumulator_ = 0.0f;
  fixedStepsLastFrame_ = 0;
  quitRequested_ = false;
  paused_ = false;
  failed_ = false;
  renderEnabled = false;
  virtualFrameTime = kHeadlessFrameTime;
  targetFrameRate = 0;
}

const StaticReset::Entry kFreshWorld(StaticReset::Phase::Systems,
                                     [] { Application::Get().Reset(); });

void Application::SetPaused(bool paused) {
  paused_ = paused;
  ApplicationPause::Set(paused);
}

}  // namespace engine
