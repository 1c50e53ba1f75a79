/*
 * Relates launch speed to sliding distance, with drag above the braking speed and a proportional
 * slide below it; Plan inverts the relation that TravelForSpeed computes.
 */
#include "app/bot/ShotPlanner.h"

#include <algorithm>
#include <cmath>

using engine::Vector2;

float ShotPlanner::TravelForSpeed(float speed) const {
  const Tuning& t = tuning_;
  if (speed <= t.brakeSpeed) return speed * t.brakeDistance / t.brakeSpeed;
  // Drag alone above the braking speed: speed falls by drag x speed per second.
  return (speed - t.brakeSpeed) / std::max(t.drag, 0.01f) + t.brakeDistance;
}

Vector2 ShotPlanner::Plan(engine::Vector3 hole, engine::Vector3 target) const {
  const Tuning& t = tuning_;
  Vector2 d{target.x - hole.x, target.z - hole.z};
  float distance = d.magnitude();
  if (distance < 1e-3f) return {0.0f, 0.0f};
  float want = distance + t.overshoot;
  float speed = want <= t.brakeDistance
                    ? want * t.brakeSpeed / t.brakeDistance
                    : t.brakeSpeed + (want - t.brakeDistance) * std::max(t.drag, 0.01f);
  // With the defaults, a target 3 away wants 3.6 of travel: speed 3 + 2.4 x 1.5 = 6.6, so length
  // 1.32.
  float length = std::min(speed / t.speedHole, t.maxDistance);
  return d / distance * length;
}
