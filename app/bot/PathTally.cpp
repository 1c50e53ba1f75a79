/*
 * Adds up how well a path takes each box, point by point. Add only ever raises a box's quality,
 * and its per-cell counts show when a cell has nothing more to gain. It also notes the boxes and
 * cells it changed, so that Clear resets those alone.
 */
#include "app/bot/PathTally.h"

using engine::Vector2;

PathTally::PathTally(const std::vector<Vector2>& boxes, const PointGrid& grid)
    : boxes_(boxes),
      grid_(grid),
      quality_(boxes.size(), 0.0f),
      atHalf_(static_cast<size_t>(grid.cellCount()), 0),
      atFull_(static_cast<size_t>(grid.cellCount()), 0) {}

void PathTally::Add(Vector2 p, float radius, float q) {
  grid_.ForCellsNear(p, radius, [&](int c) {
    auto cell = static_cast<size_t>(c);
    if ((q >= 1.0f ? atFull_[cell] : atHalf_[cell]) == grid_.size(c)) return;
    for (const int* i = grid_.begin(c); i != grid_.end(c); ++i) {
      float& mine = quality_[static_cast<size_t>(*i)];
      if (mine >= q) continue;
      ++checks_;
      if (Vector2::Distance(p, boxes_[static_cast<size_t>(*i)]) >= radius) continue;
      // A box first met at full quality enters both counts, so atHalf_ includes the boxes in
      // atFull_.
      if (mine == 0.0f) {
        if (atHalf_[cell]++ == 0) cells_.push_back(c);
        touched_.push_back(*i);
      }
      if (q >= 1.0f) ++atFull_[cell];
      // Halves and wholes add up exactly, in any order.
      expected_ += q - mine;
      mine = q;
    }
  });
}

void PathTally::Clear() {
  for (int i : touched_) quality_[static_cast<size_t>(i)] = 0.0f;
  for (int c : cells_) atHalf_[static_cast<size_t>(c)] = atFull_[static_cast<size_t>(c)] = 0;
  touched_.clear();
  cells_.clear();
  expected_ = 0.0f;
  checks_ = 0;
}
