/*
 * Groups point indices by cell with a counting sort: count each cell, sum the counts into start
 * offsets, then place the indices.
 */
#include "app/bot/PointGrid.h"

using engine::Vector2;

PointGrid::PointGrid(const std::vector<Vector2>& points, float cell) {
  if (points.empty()) {
    // Two zeros give the single default cell an empty run, so begin, end and size still work.
    start_.assign(2, 0);
    return;
  }
  Vector2 lo = points.front();
  Vector2 hi = lo;
  for (Vector2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Points spread far apart get coarser cells rather than a huge grid.
  constexpr int kMostSide = 256;
  cell_ = std::max({cell, (hi.x - lo.x) / (kMostSide - 1), (hi.y - lo.y) / (kMostSide - 1), 1e-3f});
  origin_ = lo;
  width_ = std::clamp(static_cast<int>((hi.x - lo.x) / cell_) + 1, 1, kMostSide);
  height_ = std::clamp(static_cast<int>((hi.y - lo.y) / cell_) + 1, 1, kMostSide);
  std::vector<int> cellOf(points.size());
  start_.assign(static_cast<size_t>(width_ * height_) + 1, 0);
  for (size_t i = 0; i < points.size(); ++i) {
    cellOf[i] = Row(points[i].y) * width_ + Column(points[i].x);
    ++start_[static_cast<size_t>(cellOf[i]) + 1];
  }
  // Counts of 2, 0 and 1 turn into starts 0, 2, 2, 3: each cell ends where the next begins.
  for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
  items_.resize(points.size());
  std::vector<int> fill(start_.begin(), start_.end() - 1);
  for (size_t i = 0; i < points.size(); ++i)
    items_[static_cast<size_t>(fill[static_cast<size_t>(cellOf[i])]++)] = static_cast<int>(i);
}
