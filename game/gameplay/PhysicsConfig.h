#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Physics.h"

// Physics tuning shared by every box and by the hole's pull.
class PhysicsConfig : public engine::Object {
 public:
  // Pull towards the hole's centre for a box in the sucker zone, units/s².
  float boxSuckForce = 12.0f;
  // Extra acceleration for a box in the sucker zone, units/s².
  engine::Vector3 boxHoleGravity{0.0f, -6.0f, 0.0f};
  // Per-step velocity factors for a box standing on the floor.
  float frictionBox = 0.9f;
  float frictionBall = 0.97f;
  // The solver's work per step (engine::Physics::Solver); unset, Bullet's defaults.
  int solverIterations = engine::Physics::Solver{}.iterations;
  float solverResidualThreshold = engine::Physics::Solver{}.residualThreshold;
  float contactBreakingThreshold = engine::Physics::Solver{}.contactBreakingThreshold;
  float contactProcessingThreshold = engine::Physics::Solver{}.contactProcessingThreshold;

  engine::Physics::Solver Solver() const;
  // Sets the physics world's solver to these (refused with an error when out of range).
  void ApplySolver() const;
};
