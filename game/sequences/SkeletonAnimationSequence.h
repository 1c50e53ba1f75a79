#pragma once

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonAnimationState.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "game/sequences/ISequence.h"

namespace Quillmoor {

// Plays an animation on track 0 of a skeleton and, when asked to, waits one pass of it (also
// when it loops on).
class SkeletonAnimationSequence : public ISequence {
 public:
  std::string _animationName;
  engine::Ref<engine::SkeletonAnimation> _skeletonAnimation;
  bool _loop = false;
  bool _waitUntilFinished = true;
  engine::SkeletonAnimationState* _skeletonAnimationState = nullptr;

  void Init() override;
  engine::Routine Do() override;

  static void Describe(engine::TypeBuilder<SkeletonAnimationSequence>& t);
};

}  // namespace Quillmoor
