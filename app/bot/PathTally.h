#pragma once

#include <vector>

#include "app/bot/PointGrid.h"
#include "engine/core/Vector2.h"

// What one predicted path collects: each box counts once, as surely collected (1) when the
// hole passes over it slowly enough, else as likely (0.5). Cells whose boxes all count as much
// as a point could make them are passed over, so a path through a dense field costs about as
// much as the boxes it meets, not its points times the boxes near each.
class PathTally {
 public:
  // `grid` buckets `boxes`; both must outlive the tally.
  PathTally(const std::vector<engine::Vector2>& boxes, const PointGrid& grid);

  // The hole's centre passes `p`: every box within `radius` counts at least `q`.
  void Add(engine::Vector2 p, float radius, float q);
  float expected() const { return expected_; }
  // Box distances measured since the last Clear, as a measure of the work done.
  long checks() const { return checks_; }
  void Clear();

 private:
  const std::vector<engine::Vector2>& boxes_;
  const PointGrid& grid_;
  std::vector<float> quality_;
  // Per cell, how many of its boxes count at least 0.5, and how many count 1.
  std::vector<int> atHalf_;
  std::vector<int> atFull_;
  std::vector<int> touched_;
  std::vector<int> cells_;
  float expected_ = 0.0f;
  long checks_ = 0;
};
