#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/TriggerSource.h"

class HoleController;

// A burst at the hole when a box falls through it; none while one is running, and none just
// after the hole was placed on a stage.
class HoleFx : public engine::Component {
 public:
  engine::Ref<HoleController> holeController;
  engine::Ref<engine::ParticleSystem> fx;
  double timeAllow = 0.0;

  void Awake() override;
  void OnEnable() override;

 private:
  void HoleController_BoxTriggerEnter(engine::Collider* const& collider,
                                      const TriggerSource& source);
};
