#include "game/gameplay/HoleFx.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Time.h"
#include "game/gameplay/HoleController.h"

void HoleFx::Awake() {
  if (HoleController* hole = holeController.get())
    hole->BoxTriggerEnter.Join<&HoleFx::HoleController_BoxTriggerEnter>(this);
}

void HoleFx::OnEnable() {
  if (engine::ParticleSystem* ps = fx.get(); ps && ps->isPlaying()) ps->Stop();
  // The rig is re-enabled at every stage start; boxes dropped while it settles add no burst.
  timeAllow = engine::Time::time + 0.25f;
}

void HoleFx::HoleController_BoxTriggerEnter(engine::Collider* const& /*collider*/,
                                            const TriggerSource& source) {
  engine::ParticleSystem* ps = fx.get();
  if (ps == nullptr || source != TriggerSource::Fall || ps->isPlaying()) return;
  if (engine::Time::time < timeAllow) return;
  ps->Play();
}

ENGINE_REGISTER_TYPE_WITH(HoleFx, "HoleFx", [](engine::TypeBuilder<HoleFx>& t) {
  t.Field("holeController", &HoleFx::holeController).Field("fx", &HoleFx::fx);
});
