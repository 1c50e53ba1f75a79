#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

// Works out the pull that sends the hole from where it rests to a point on the field: the
// launch vector's direction is the world direction (x, z), its length the strength that makes
// the hole come to rest a little past the point, given how the hole brakes.
class ShotPlanner {
 public:
  struct Tuning {
    float speedHole = 5.0f;      // velocity change per unit of launch vector
    float drag = 1.5f;           // the hole body's linear drag per second
    float maxDistance = 4.0f;    // the launch vector's cap
    float brakeSpeed = 3.0f;     // speed below which the hole's own braking takes over
    float brakeDistance = 1.2f;  // distance it still slides once braking
    float overshoot = 0.6f;      // how far past the target to aim
  };

  explicit ShotPlanner(Tuning tuning) : tuning_(tuning) {}
  ShotPlanner() : ShotPlanner(Tuning{}) {}

  // The launch vector, in launch-surface units, for a shot from `hole` to `target`.
  engine::Vector2 Plan(engine::Vector3 hole, engine::Vector3 target) const;
  // How far a launch of this speed slides before it stops.
  float TravelForSpeed(float speed) const;

 private:
  Tuning tuning_;
};
