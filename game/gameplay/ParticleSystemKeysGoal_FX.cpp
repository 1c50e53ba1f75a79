#include "game/gameplay/ParticleSystemKeysGoal_FX.h"

#include "engine/content/TypeBuilder.h"

using engine::Vector3;

void ParticleSystemKeysGoal_FX::Play(int n) {
  size_t slot = n == 2 ? 2 : n == 1 ? 1 : 0;
  target_ = slot < _keys.size() ? _keys[slot] : engine::Ref<engine::Transform>();
  if (engine::ParticleSystem* ps = particleSystem1.get()) {
    ps->Clear();
    ps->Play();
  }
}

void ParticleSystemKeysGoal_FX::BeforeSteering() {
  engine::Camera* main = _mainCamera.get();
  engine::Transform* hole = _hole.get();
  engine::ParticleSystem* ps = particleSystem1.get();
  if (!main || !hole || !ps) return;
  Vector3 s = main->WorldToScreenPoint(hole->position());
  if (engine::Camera* gui = _guiCamera.get())
    ps->transform()->SetPosition(gui->ScreenToWorldPoint({s.x, s.y, gui->nearClipPlane}));
  else
    ps->transform()->SetPosition({s.x, s.y, 0.0f});
}

ENGINE_REGISTER_TYPE_WITH(ParticleSystemKeysGoal_FX, "ParticleSystemKeysGoal_FX",
                          [](engine::TypeBuilder<ParticleSystemKeysGoal_FX>& t) {
                            using K = ParticleSystemKeysGoal_FX;
                            t.Base<GoalSteeredParticles>()
                                .Field("_keys", &K::_keys)
                                .Field("_hole", &K::_hole)
                                .Field("_mainCamera", &K::_mainCamera)
                                .Field("_guiCamera", &K::_guiCamera)
                                .Method("Play", &K::Play);
                          });
