#include "game/gameplay/ParticleSystemGoal_FX2.h"

#include "engine/content/TypeBuilder.h"

void ParticleSystemGoal_FX2::Start() {
  TargetNamed(_targetName);
}

ENGINE_REGISTER_TYPE_WITH(ParticleSystemGoal_FX2, "ParticleSystemGoal_FX2",
                          [](engine::TypeBuilder<ParticleSystemGoal_FX2>& t) {
                            t.Base<GoalSteeredParticles>().Field(
                                "_targetName", &ParticleSystemGoal_FX2::_targetName);
                          });
