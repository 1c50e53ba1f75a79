#include "game/sequences/SkeletonEventsComponent.h"

#include "engine/content/TypeBuilder.h"

namespace Quillmoor {

void SkeletonEventsComponent::Start() {
  if (_skeletonAnimation)
    _skeletonAnimation->state().AnimationEvent.Join<&SkeletonEventsComponent::AnimationEvent>(this);
}

void SkeletonEventsComponent::OnDestroy() {
  if (_skeletonAnimation)
    _skeletonAnimation->state().AnimationEvent.Leave<&SkeletonEventsComponent::AnimationEvent>(
        this);
}

void SkeletonEventsComponent::AnimationEvent(const engine::SkeletonTrack* const&,
                                             const engine::SkeletonEvent& e) {
  if (e.name != _eventName) return;
  for (const auto& action : _actions)
    if (action) action->Do();
}

ENGINE_REGISTER_TYPE_WITH(SkeletonEventsComponent, "SkeletonEventsComponent",
                          [](engine::TypeBuilder<SkeletonEventsComponent>& t) {
                            t.Field("_eventName", &SkeletonEventsComponent::_eventName)
                                .Field("_skeletonAnimation",
                                       &SkeletonEventsComponent::_skeletonAnimation)
                                .Field("_actions", &SkeletonEventsComponent::_actions);
                          });

}  // namespace Quillmoor
