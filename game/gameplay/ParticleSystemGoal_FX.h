#pragma once

#include <string>

#include "game/gameplay/GoalSteeredParticles.h"

// Steers its particles into the scene object named `_targetName`, which pulses at each arrival.
class ParticleSystemGoal_FX : public GoalSteeredParticles {
 public:
  std::string _targetName = "IconDollar";

  void Start() override;

 protected:
  Tuning tuning() const override { return {0.3f, 1.7f, 20.0f, false}; }
};
