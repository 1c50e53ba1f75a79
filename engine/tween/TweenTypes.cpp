// Content descriptions of the tweening types: eases, loops, paths and the path animation.

#include "engine/content/TypeBuilder.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PathAnimation.h"
#include "engine/tween/TweenPath.h"

namespace engine {

ENGINE_REGISTER_ENUM(Ease, "Ease",
                     {{"Linear", Ease::Linear},
                      {"InSine", Ease::InSine},
                      {"OutSine", Ease::OutSine},
                      {"InOutSine", Ease::InOutSine},
                      {"InQuad", Ease::InQuad},
                      {"OutQuad", Ease::OutQuad},
                      {"InOutQuad", Ease::InOutQuad},
                      {"InCubic", Ease::InCubic},
                      {"OutCubic", Ease::OutCubic},
                      {"InOutCubic", Ease::InOutCubic},
                      {"InQuart", Ease::InQuart},
                      {"OutQuart", Ease::OutQuart},
                      {"InOutQuart", Ease::InOutQuart},
                      {"InQuint", Ease::InQuint},
                      {"OutQuint", Ease::OutQuint},
                      {"InOutQuint", Ease::InOutQuint},
                      {"InExpo", Ease::InExpo},
                      {"OutExpo", Ease::OutExpo},
                      {"InOutExpo", Ease::InOutExpo},
                      {"InCirc", Ease::InCirc},
                      {"OutCirc", Ease::OutCirc},
                      {"InOutCirc", Ease::InOutCirc},
                      {"InElastic", Ease::InElastic},
                      {"OutElastic", Ease::OutElastic},
                      {"InOutElastic", Ease::InOutElastic},
                      {"InBack", Ease::InBack},
                      {"OutBack", Ease::OutBack},
                      {"InOutBack", Ease::InOutBack},
                      {"InBounce", Ease::InBounce},
                      {"OutBounce", Ease::OutBounce},
                      {"InOutBounce", Ease::InOutBounce}});
ENGINE_REGISTER_ENUM(LoopType, "LoopType",
                     {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});
ENGINE_REGISTER_ENUM(PathType, "PathType",
                     {{"Linear", PathType::Linear}, {"CatmullRom", PathType::CatmullRom}});

ENGINE_REGISTER_TYPE_WITH(PathAnimation, "PathAnimation", [](TypeBuilder<PathAnimation>& t) {
  t.Field("waypoints", &PathAnimation::waypoints)
      .Field("relative", &PathAnimation::relative)
      .Field("pathType", &PathAnimation::pathType)
      .Field("closed", &PathAnimation::closed)
      .Field("duration", &PathAnimation::duration)
      .Field("delay", &PathAnimation::delay)
      .Field("ease", &PathAnimation::ease)
      .Field("loops", &PathAnimation::loops)
      .Field("loopType", &PathAnimation::loopType)
      .Field("useUnscaledTime", &PathAnimation::useUnscaledTime)
      .Field("autoPlay", &PathAnimation::autoPlay);
});

}  // namespace engine
