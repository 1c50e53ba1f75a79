/*
 * Builds a distance field with Dijkstra's algorithm, started from many cells at once. The
 * constructor opens the cells clear of walls and hazards, and those near a box start at distance
 * zero. Travel then spreads through open cells only, so closed and cut-off cells keep
 * kUnreachable. Distance reads the finished field and adds the stretch from the point to a cell
 * centre.
 */
#include "app/bot/ReachMap.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <utility>

#include "app/bot/PointGrid.h"

using engine::Vector2;

ReachMap::ReachMap(const FieldSnapshot& field, const HoleSimulator& sim, float captureRadius,
                   float hazardRadius) {
  const float margin = 1.0f;
  origin_ = field.min - Vector2{margin, margin};
  Vector2 size = field.max - field.min + Vector2{2 * margin, 2 * margin};
  // The extra cell puts samples on both edges: a padded size of 10 needs 41 at 0.25 apart. The cap
  // of 400 bounds memory and work.
  width_ = std::clamp(static_cast<int>(std::ceil(size.x / kCell)) + 1, 1, 400);
  height_ = std::clamp(static_cast<int>(std::ceil(size.y / kCell)) + 1, 1, 400);
  distance_.assign(static_cast<size_t>(width_ * height_), kUnreachable);
  std::vector<char> open(distance_.size(), 0);
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> frontier;
  const float holeRadius = sim.tuning().radius;
  PointGrid hazards(field.hazards, hazardRadius);
  PointGrid boxes(field.collectables, captureRadius);
  for (int z = 0; z < height_; ++z) {
    for (int x = 0; x < width_; ++x) {
      Vector2 c = CellCenter(x, z);
      // A little slack: the hole slides along walls it touches.
      if (sim.Clearance(c) < holeRadius * 0.9f) continue;
      bool safe = true;
      hazards.ForNear(c, hazardRadius, [&](int h) {
        // The grid also offers points a little beyond the radius, so the true distance decides.
        safe = safe && Vector2::Distance(field.hazards[static_cast<size_t>(h)], c) >= hazardRadius;
      });
      if (!safe) continue;
      int i = Index(x, z);
      open[static_cast<size_t>(i)] = 1;
      bool reached = false;
      boxes.ForNear(c, captureRadius, [&](int b) {
        reached = reached ||
                  Vector2::Distance(field.collectables[static_cast<size_t>(b)], c) < captureRadius;
      });
      if (reached) {
        distance_[static_cast<size_t>(i)] = 0.0f;
        frontier.push({0.0f, i});
      }
    }
  }
  const int dx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  const int dz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  while (!frontier.empty()) {
    auto [d, i] = frontier.top();
    frontier.pop();
    // A cell is pushed again whenever a shorter way to it is found; its older, longer entries are
    // dropped here.
    if (d > distance_[static_cast<size_t>(i)]) continue;
    int x = i % width_;
    int z = i / width_;
    for (int k = 0; k < 8; ++k) {
      int nx = x + dx[k];
      int nz = z + dz[k];
      if (nx < 0 || nz < 0 || nx >= width_ || nz >= height_) continue;
      int n = Index(nx, nz);
      if (!open[static_cast<size_t>(n)]) continue;
      // A straight move costs 0.25 and a diagonal one about 0.354.
      float nd = d + (k < 4 ? kCell : kCell * 1.41421356f);
      if (nd < distance_[static_cast<size_t>(n)]) {
        distance_[static_cast<size_t>(n)] = nd;
        frontier.push({nd, n});
      }
    }
  }
}

Vector2 ReachMap::CellCenter(int x, int z) const {
  return origin_ + Vector2{static_cast<float>(x) * kCell, static_cast<float>(z) * kCell};
}

float ReachMap::Distance(Vector2 p) const {
  // Cell centres lie at whole multiples of kCell from the origin, hence rounding and not flooring:
  // an offset of 0.3 is 1.2 cells and picks cell 1.
  int cx = static_cast<int>(std::lround((p.x - origin_.x) / kCell));
  int cz = static_cast<int>(std::lround((p.y - origin_.y) / kCell));
  // A hole resting against a wall sits on a closed cell: take the best open one close by.
  float best = kUnreachable;
  // The search widens only while no reachable cell is found, up to two cells each way.
  for (int r = 0; r <= 2 && best >= kUnreachable; ++r) {
    for (int z = cz - r; z <= cz + r; ++z) {
      for (int x = cx - r; x <= cx + r; ++x) {
        if (x < 0 || z < 0 || x >= width_ || z >= height_) continue;
        float d = distance_[static_cast<size_t>(Index(x, z))];
        if (d < kUnreachable) best = std::min(best, d + Vector2::Distance(p, CellCenter(x, z)));
      }
    }
  }
  return best;
}
