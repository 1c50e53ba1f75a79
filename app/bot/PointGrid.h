#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Vector2.h"

// Points bucketed on a uniform grid of square cells, so that a look round one spot visits the
// points of the few cells there instead of every point.
class PointGrid {
 public:
  PointGrid(const std::vector<engine::Vector2>& points, float cell);

  int cellCount() const { return width_ * height_; }
  // The indices, into the points given, of the points in one cell.
  const int* begin(int cell) const { return items_.data() + start_[static_cast<size_t>(cell)]; }
  const int* end(int cell) const { return items_.data() + start_[static_cast<size_t>(cell) + 1]; }
  int size(int cell) const {
    return start_[static_cast<size_t>(cell) + 1] - start_[static_cast<size_t>(cell)];
  }

  // Calls visit(cell) for every cell holding a point that may lie within `radius` of `p`.
  template <class Visit>
  void ForCellsNear(engine::Vector2 p, float radius, Visit&& visit) const {
    if (items_.empty()) return;
    int x0 = Column(p.x - radius), x1 = Column(p.x + radius);
    int z0 = Row(p.y - radius), z1 = Row(p.y + radius);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        int c = z * width_ + x;
        if (size(c) > 0) visit(c);
      }
  }
  // Calls visit(index) for every point within `radius` of `p`, and some a little farther.
  template <class Visit>
  void ForNear(engine::Vector2 p, float radius, Visit&& visit) const {
    ForCellsNear(p, radius, [&](int c) {
      for (const int* i = begin(c); i != end(c); ++i) visit(*i);
    });
  }

 private:
  // Every point lies inside the grid, so a spot outside it is looked at from its edge.
  int Column(float x) const {
    return std::clamp(static_cast<int>(std::floor((x - origin_.x) / cell_)), 0, width_ - 1);
  }
  int Row(float z) const {
    return std::clamp(static_cast<int>(std::floor((z - origin_.y) / cell_)), 0, height_ - 1);
  }

  engine::Vector2 origin_;
  float cell_ = 1.0f;
  int width_ = 1;
  int height_ = 1;
  std::vector<int> start_;
  std::vector<int> items_;
};
