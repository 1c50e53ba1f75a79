#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// The layout rectangle of a user-interface element, placed in its parent's rectangle by anchors
// (fractions of the parent's size), a pivot (a fraction of its own size) and an offset. It
// writes the resulting local position to the object's Transform, whose rotation and scale it
// leaves alone; world positions follow the Transform (screen pixels under an overlay canvas).
class RectTransform : public Component {
 public:
  RectTransform();

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  // Anchors at the parent's corners and no offsets: the parent's whole rectangle.
  void Stretch();

  // Own rectangle in local space, relative to the pivot.
  Rect rect() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  // The axis-aligned bounds of the world corners.
  Rect worldRect() const;
  bool ContainsWorldPoint(Vector2 point) const;

  RectTransform* parentRect() const;
  // Recomputes the local position of this element and its descendants.
  void Refresh();

  void Awake() override { Refresh(); }

 private:
  // The rectangle, and the refresh, within a parent's rectangle already worked out.
  Rect RectIn(Vector2 parentSize) const;
  void RefreshIn(const Rect& parent);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
