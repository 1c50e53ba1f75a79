#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

void SkeletonAnimation::Awake() {
  state_.Start.Join<&SkeletonAnimation::TrackStarted>(this);
  if (!startingAnimation.empty()) state_.SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::TrackStarted(const SkeletonTrack* const& track) {
  if (track->index != 0) return;
  Animator* pose = GetComponent<Animator>();
  if (pose && pose->HasClip(track->animationName())) pose->Play(track->animationName());
}

void SkeletonAnimation::Update() {
  state_.Update(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

}  // namespace engine
