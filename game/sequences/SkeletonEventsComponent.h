#pragma once

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonClip.h"
#include "engine/anim/SkeletonTrack.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/sequences/IEventAction.h"

namespace Quillmoor {

// Runs its actions, in list order, each time the watched animation passes the event named
// `_eventName` (the name compared exactly, letter case included).
class SkeletonEventsComponent : public engine::Component {
 public:
  std::string _eventName;
  engine::Ref<engine::SkeletonAnimation> _skeletonAnimation;
  EventActionList _actions;

  void Start() override;
  void OnDestroy() override;

 private:
  void AnimationEvent(const engine::SkeletonTrack* const& track, const engine::SkeletonEvent& e);
};

}  // namespace Quillmoor
