#include "game/gameplay/ParticleSystemGoal_FX.h"

#include "engine/content/TypeBuilder.h"

void ParticleSystemGoal_FX::Start() {
  TargetNamed(_targetName);
}

ENGINE_REGISTER_TYPE_WITH(ParticleSystemGoal_FX, "ParticleSystemGoal_FX",
                          [](engine::TypeBuilder<ParticleSystemGoal_FX>& t) {
                            t.Base<GoalSteeredParticles>().Field(
                                "_targetName", &ParticleSystemGoal_FX::_targetName);
                          });
