#include "game/gameplay/ParticleSystemGoal_FX.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"

void ParticleSystemGoal_FX::Start() {
  engine::GameObject* go = engine::GameObject::Find(_targetName);
  if (go == nullptr) return;
  target_ = go->transform();
  restScale_ = go->transform()->localScale();
}

ENGINE_REGISTER_TYPE_WITH(ParticleSystemGoal_FX, "ParticleSystemGoal_FX",
                          [](engine::TypeBuilder<ParticleSystemGoal_FX>& t) {
                            t.Base<GoalSteeredParticles>().Field(
                                "_targetName", &ParticleSystemGoal_FX::_targetName);
                          });
