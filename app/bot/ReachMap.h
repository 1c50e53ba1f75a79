#pragma once

#include <vector>

#include "app/bot/FieldSnapshot.h"
#include "app/bot/HoleSimulator.h"
#include "engine/core/Vector2.h"

// How far the hole has to travel round the walls, and clear of game-ending boxes, from a
// point to the nearest collectable box: a distance field on a grid over the stage, so that a
// launch that collects nothing can still be judged by how much nearer it leaves the hole.
class ReachMap {
 public:
  static constexpr float kCell = 0.25f;
  static constexpr float kUnreachable = 1e6f;

  ReachMap(const FieldSnapshot& field, const HoleSimulator& sim, float captureRadius,
           float hazardRadius);

  // Travel from `p` to the nearest collectable box; kUnreachable when walls cut it off.
  float Distance(engine::Vector2 p) const;
  int cells() const { return width_ * height_; }

 private:
  int Index(int x, int z) const { return z * width_ + x; }
  engine::Vector2 CellCenter(int x, int z) const;

  engine::Vector2 origin_;
  int width_ = 0;
  int height_ = 0;
  std::vector<float> distance_;
};
