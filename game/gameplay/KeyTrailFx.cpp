#include "game/gameplay/KeyTrailFx.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/KeyCollectFxController.h"

void KeyTrailFx::Awake() {
  KeyCollectFxController::FxRequested.Join<&KeyTrailFx::KeyCollectFxController_FxRequested>(this);
}

void KeyTrailFx::KeyCollectFxController_FxRequested(KeyBehaviour* const& /*key*/, const int& num) {
  ParticleSystemKeysGoal_FX* trail = _trail.get();
  if (trail == nullptr || num < 1) return;
  // The trail counts the keys held before this one: 0 for the first slot.
  trail->Play(num - 1);
}

ENGINE_REGISTER_TYPE_WITH(KeyTrailFx, "KeyTrailFx", [](engine::TypeBuilder<KeyTrailFx>& t) {
  t.Field("_trail", &KeyTrailFx::_trail);
});
