#include "game/gameplay/ParticleSystemGoal_FX2.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"

void ParticleSystemGoal_FX2::Start() {
  engine::GameObject* go = engine::GameObject::Find(_targetName);
  if (go == nullptr) return;
  target_ = go->transform();
  restScale_ = go->transform()->localScale();
}

ENGINE_REGISTER_TYPE_WITH(ParticleSystemGoal_FX2, "ParticleSystemGoal_FX2",
                          [](engine::TypeBuilder<ParticleSystemGoal_FX2>& t) {
                            t.Base<GoalSteeredParticles>().Field(
                                "_targetName", &ParticleSystemGoal_FX2::_targetName);
                          });
