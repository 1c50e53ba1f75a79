// Content descriptions of authored animation: keyframes, curves, clips and the animator.

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/AnimationCurve.h"

namespace engine {

ENGINE_REGISTER_TYPE_WITH(Keyframe, "Keyframe", [](TypeBuilder<Keyframe>& t) {
  t.Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("inTangent", &Keyframe::inTangent)
      .Field("outTangent", &Keyframe::outTangent);
});

ENGINE_REGISTER_TYPE_WITH(AnimationCurve, "AnimationCurve", [](TypeBuilder<AnimationCurve>& t) {
  t.Property<std::vector<Keyframe>>(
      "keys", [](const AnimationCurve& c) { return c.keys(); },
      [](AnimationCurve& c, std::vector<Keyframe> keys) { c = AnimationCurve(std::move(keys)); });
});

ENGINE_REGISTER_TYPE_WITH(AnimationClip, "AnimationClip", [](TypeBuilder<AnimationClip>& t) {
  t.Field("name", &AnimationClip::name)
      .Field("loop", &AnimationClip::loop)
      .Field("scale", &AnimationClip::scale)
      .Field("positionX", &AnimationClip::positionX)
      .Field("positionY", &AnimationClip::positionY)
      .Field("positionZ", &AnimationClip::positionZ)
      .Field("alpha", &AnimationClip::alpha)
      .Field("duration", &AnimationClip::duration);
});

ENGINE_REGISTER_TYPE_WITH(AnimatorTransition, "AnimatorTransition",
                          [](TypeBuilder<AnimatorTransition>& t) {
                            t.Field("from", &AnimatorTransition::from)
                                .Field("trigger", &AnimatorTransition::trigger)
                                .Field("to", &AnimatorTransition::to);
                          });

ENGINE_REGISTER_TYPE_WITH(Animator, "Animator", [](TypeBuilder<Animator>& t) {
  t.Field("clips", &Animator::clips)
      .Field("transitions", &Animator::transitions)
      .Field("defaultClip", &Animator::defaultClip)
      .Field("restartOnEnable", &Animator::restartOnEnable)
      .Field("useUnscaledTime", &Animator::useUnscaledTime);
});

ENGINE_REGISTER_TYPE_WITH(SkeletonEvent, "SkeletonEvent", [](TypeBuilder<SkeletonEvent>& t) {
  t.Field("name", &SkeletonEvent::name).Field("time", &SkeletonEvent::time);
});

ENGINE_REGISTER_TYPE_WITH(SkeletonClip, "SkeletonClip", [](TypeBuilder<SkeletonClip>& t) {
  t.Field("name", &SkeletonClip::name)
      .Field("duration", &SkeletonClip::duration)
      .Field("events", &SkeletonClip::events)
      .Check([](const SkeletonClip& c, ContentCheck& check) {
        if (c.duration < 0.0f) check.Problem("duration", "must not be negative");
        for (const SkeletonEvent& e : c.events)
          if (e.time < 0.0f || e.time > c.duration)
            check.Problem("events", "event '" + e.name + "' lies outside the animation");
      });
});

ENGINE_REGISTER_TYPE_WITH(SkeletonAnimation, "SkeletonAnimation",
                          [](TypeBuilder<SkeletonAnimation>& t) {
                            t.Field("animations", &SkeletonAnimation::animations)
                                .Field("startingAnimation", &SkeletonAnimation::startingAnimation)
                                .Field("startingLoop", &SkeletonAnimation::startingLoop)
                                .Field("useUnscaledTime", &SkeletonAnimation::useUnscaledTime);
                          });

}  // namespace engine
