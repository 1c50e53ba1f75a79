#pragma once

#include <vector>

#include "engine/loop/FrameSystem.h"

namespace engine {

// Runs frames: fixed steps, input, Start, Update, routines, LateUpdate, render, end-of-frame
// routines, deferred destruction. Systems run in the frame's phases (FramePhase), each phase's
// systems by their order keys.
class Application {
 public:
  static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

  static Application& Get();

  // A system joins its phases at its order key, after those of its key that joined before it;
  // one that joins or leaves while a phase runs is run, or skipped, by its place.
  void AddSystem(FrameSystem* system);
  void RemoveSystem(FrameSystem* system);

  // One frame advanced by `frameTime` seconds of real time (scaled by Time::timeScale).
  void RunFrame(float frameTime);
  // One frame of the fixed virtual frame time.
  void RunFrame() { RunFrame(virtualFrameTime); }
  void RunFrames(int count);
  // Frames until `seconds` of game time have passed.
  void RunSeconds(float seconds);

  bool renderEnabled = false;
  float virtualFrameTime = kHeadlessFrameTime;
  // Frames per second a window aims at; 0 or less leaves it to the display. Headless and
  // offscreen runs use the virtual frame time and ignore it.
  int targetFrameRate = 0;

  bool quitRequested() const { return quitRequested_; }
  static void Quit();
  // Quits because the run cannot go on (nothing left to play); the caller reports the reason.
  static void QuitWithFailure();
  bool failed() const { return failed_; }

  // While paused a frame only draws: game time stands, nothing is simulated, no input is
  // taken, and routines and tweens hold. The window pauses while the player is away from it.
  // Components hear of it through ApplicationPause.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  // Forgets systems, time and accumulated steps; tests start from here.
  void Reset();

  int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }

 private:
  Application() = default;
  template <class Hook>
  void RunPhase(FramePhase phase, Hook hook);

  std::vector<FrameSystem*> systems_;  // by order key
  // The running phase's place in systems_ (-1 when no phase runs), kept true as systems come
  // and go during it.
  long cursor_ = -1;
  bool inPhase_ = false;
  float accumulator_ = 0.0f;
  int fixedStepsLastFrame_ = 0;
  bool quitRequested_ = false;
  bool paused_ = false;
  bool failed_ = false;
};

}  // namespace engine
