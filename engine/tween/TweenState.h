#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

// The timing of one running tween: delay, duration, loops, ease, callbacks and the target it
// belongs to. Subclasses read the start value and write the animated one. Owned by the
// TweenManager; code outside the tween library holds Tween handles.
class TweenState {
 public:
  TweenState() = default;
  virtual ~TweenState() = default;
  TweenState(const TweenState&) = delete;
  TweenState& operator=(const TweenState&) = delete;

  float duration = 0.0f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  std::unique_ptr<AnimationCurve> curve;  // replaces the ease when set
  int loops = 1;                          // -1 repeats until killed
  LoopType loopType = LoopType::Restart;
  bool unscaledTime = false;
  bool paused = false;
  // Kill and Complete by target compare this key; objects use their Object address.
  const void* key = nullptr;
  // When set, the tween stops silently once this object is destroyed.
  std::shared_ptr<ObjectHandle> life;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  int64_t createdFrame = 0;

  // Neither finished nor killed, and its target (if any) still alive.
  bool active() const { return active_ && !TargetGone(); }
  bool started() const { return started_; }
  float elapsed() const { return elapsed_; }

  // Moves time on by `dt` seconds: first the delay, then the tween. Reaching the end applies
  // the end value, calls onUpdate and onComplete, and leaves the tween inactive.
  void Advance(float dt);
  // Stops where it stands, without callbacks.
  void Kill() { active_ = false; }
  // Jumps to the end value and finishes as if time had run out.
  void Complete();

 protected:
  // Reads the start value; called once, when the delay is over.
  virtual void Capture() = 0;
  // Writes the value at `progress` (0 = start, 1 = end; eases may overshoot).
  virtual void Apply(float progress) = 0;

 private:
  bool TargetGone() const { return life && life->object == nullptr; }
  float Progress(float unitTime) const;
  void Start();
  void Finish();

  bool active_ = true;
  bool started_ = false;
  float delayElapsed_ = 0.0f;
  float elapsed_ = 0.0f;
};

}  // namespace engine
