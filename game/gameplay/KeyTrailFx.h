#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/gameplay/ParticleSystemKeysGoal_FX.h"

class KeyBehaviour;

// A swallowed key leaves a trail of sparkles from the hole into the slot the new key fills,
// beside the key's own flight.
class KeyTrailFx : public engine::Component {
 public:
  KeyTrailFx() { receivesFrameCalls_ = false; }

  engine::Ref<ParticleSystemKeysGoal_FX> _trail;

  void Awake() override;

 private:
  void KeyCollectFxController_FxRequested(KeyBehaviour* const& key, const int& num);
};
