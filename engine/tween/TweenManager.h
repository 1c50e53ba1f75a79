#pragma once

#include <memory>
#include <vector>

#include "engine/loop/FrameSystem.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenState;

// Runs every tween once per frame, after Update and the frame's routines. A tween created
// during a frame takes its first step in the next one, so its progress follows Time::time
// from the frame it was created in.
class TweenManager final : public FrameSystem {
 public:
  static TweenManager& Get();

  // Takes a new tween and joins the frame loop if it is not in it yet.
  Tween Add(std::shared_ptr<TweenState> state);

  void AfterUpdate() override;

  // Tweens under a target key (see Tween::SetTarget and SetId). Killing with `complete` and
  // Complete first jump each one to its end value and call back. They return how many tweens
  // they ended.
  int Kill(const void* key, bool complete = false);
  int Complete(const void* key);
  bool IsTweening(const void* key) const;
  int ActiveCount() const;

  // Kills every tween without callbacks; tests start from here.
  void Reset();

 private:
  TweenManager() : FrameSystem({FramePhase::Update}, 0) {}
  void Compact();

  std::vector<std::shared_ptr<TweenState>> tweens_;
  int busy_ = 0;
};

}  // namespace engine
