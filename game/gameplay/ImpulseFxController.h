#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

// Restarts the bumper burst where a bumper kicked the hole, turned to face the hole.
class ImpulseFxController : public engine::Component {
 public:
  engine::Ref<engine::Transform> particlesTransform;

  static inline engine::StaticEvent<engine::Vector3, engine::Vector3> FxRequested;
  static void RequestFx(engine::Vector3 holePos, engine::Vector3 contactPoint);

  // The signed angle about world up from world forward to `toward`, clockwise seen from above
  // positive.
  static float FacingAngle(engine::Vector3 toward);

  void Awake() override;

 private:
  void ImpulseFxController_FxRequested(const engine::Vector3& holePos,
                                       const engine::Vector3& contactPoint);
};
