#include "game/sequences/SkeletonAnimationSequence.h"

#include "engine/core/Log.h"

namespace Quillmoor {

void SkeletonAnimationSequence::Init() {
  _skeletonAnimationState = _skeletonAnimation ? &_skeletonAnimation->state() : nullptr;
}

engine::Routine SkeletonAnimationSequence::Do() {
  // The skeleton may have gone with its object since Init.
  if (_skeletonAnimationState == nullptr || !_skeletonAnimation) {
    engine::Log::Error("SkeletonAnimationSequence: no skeleton to play " + _animationName);
    co_await engine::NextFrame();
    co_return;
  }
  _skeletonAnimationState->SetAnimation(0, _animationName, _loop);
  if (!_waitUntilFinished) {
    co_await engine::NextFrame();
    co_return;
  }
  const engine::SkeletonTrack* current = _skeletonAnimationState->GetCurrent(0);
  co_await engine::Seconds(current ? current->animationDuration() : 0.0f);
}

void SkeletonAnimationSequence::Describe(engine::TypeBuilder<SkeletonAnimationSequence>& t) {
  t.Implements<ISequence>()
      .Field("_animationName", &SkeletonAnimationSequence::_animationName)
      .Field("_skeletonAnimation", &SkeletonAnimationSequence::_skeletonAnimation)
      .Field("_loop", &SkeletonAnimationSequence::_loop)
      .Field("_waitUntilFinished", &SkeletonAnimationSequence::_waitUntilFinished);
}
ENGINE_REGISTER_TYPE(SkeletonAnimationSequence, "SkeletonAnimationSequence");

}  // namespace Quillmoor
