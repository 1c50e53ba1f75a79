#pragma once

#include <vector>

#include "engine/core/Vector2.h"

// A private model of the hole alone on the field plane (world x, z): the launch's velocity
// change, the body's drag, the hole's own braking below its moving speed, and bounces off
// walls. The bot predicts launches with it instead of trying them on the real world.
class HoleSimulator {
 public:
  struct Tuning {
    float speedHole = 5.0f;  // velocity change per unit of launch vector
    float drag = 1.5f;       // the body's linear drag
    float slowingRatio = 0.95f;
    float speedThresholdSqr = 9.0f;
    float radius = 0.5f;  // the hole body's sphere
    float bounce = 0.6f;  // restitution against walls
    float step = 0.02f;   // the fixed physics step
    int maxSteps = 900;
  };
  // A wall's footprint: a rectangle with a unit axis (its local x on the plane) and half sizes.
  struct Rect {
    engine::Vector2 center;
    engine::Vector2 axis{1.0f, 0.0f};
    engine::Vector2 half;
  };
  struct Disc {
    engine::Vector2 center;
    float radius = 0.0f;
  };

  HoleSimulator() = default;
  explicit HoleSimulator(Tuning tuning) : tuning_(tuning) {}

  void AddWall(Rect rect);
  void AddWall(Disc disc) { discs_.push_back(disc); }

  // Hole positions after each physics step of a launch from `start`, until it rests.
  std::vector<engine::Vector2> Path(engine::Vector2 start, engine::Vector2 launch) const;
  // The same into `path`, whose storage is reused.
  void Path(engine::Vector2 start, engine::Vector2 launch,
            std::vector<engine::Vector2>& path) const;
  // Distance from `p` to the nearest wall surface (negative inside one); large with no walls.
  float Clearance(engine::Vector2 p) const;

  const Tuning& tuning() const { return tuning_; }

 private:
  // Pushes a hole centred at `p` out of every wall it overlaps and reflects `v` off them.
  void Collide(engine::Vector2& p, engine::Vector2& v) const;

  Tuning tuning_;
  std::vector<Rect> rects_;
  // Per rectangle, the square of a distance from its centre beyond which the hole cannot touch it.
  std::vector<float> rectReachSqr_;
  std::vector<Disc> discs_;
};
