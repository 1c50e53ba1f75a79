#pragma once

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimationState.h"
#include "engine/anim/SkeletonClip.h"
#include "engine/core/Component.h"

namespace engine {

// A skeletal animation component as the game uses one: named animations with durations and
// timed events, played on tracks. It draws nothing itself: it keeps time, announces events,
// and poses its object through an Animator beside it that has a clip of the same name as the
// animation started on track 0.
class SkeletonAnimation : public Behaviour {
 public:
  std::vector<SkeletonClip> animations;
  // Played on track 0 on creation when set.
  std::string startingAnimation;
  bool startingLoop = false;
  bool useUnscaledTime = false;

  SkeletonAnimation() : state_(&animations) {}

  SkeletonAnimationState& state() { return state_; }

  void Awake() override;
  void Update() override;

 private:
  void TrackStarted(const SkeletonTrack* const& track);

  SkeletonAnimationState state_;
};

}  // namespace engine
