#pragma once

#include <string>

#include "game/gameplay/GoalSteeredParticles.h"

// Like ParticleSystemGoal_FX with a wider catch and a softer pulse; each particle turns to face
// the way it moves.
class ParticleSystemGoal_FX2 : public GoalSteeredParticles {
 public:
  std::string _targetName;

  void Start() override;

 protected:
  Tuning tuning() const override { return {1.0f, 1.5f, 30.0f, true}; }
};
