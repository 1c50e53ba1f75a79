#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

RectTransform::RectTransform() {
  receivesFrameCalls_ = false;
}

void RectTransform::SetAnchorMin(Vector2 v) {
  anchorMin_ = v;
  Refresh();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  anchorMax_ = v;
  Refresh();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Refresh();
}
void RectTransform::SetPivot(Vector2 v) {
  pivot_ = v;
  Refresh();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  Refresh();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  sizeDelta_ = v;
  Refresh();
}
void RectTransform::Stretch() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  anchoredPosition_ = {};
  sizeDelta_ = {};
  Refresh();
}

RectTransform* RectTransform::parentRect() const {
  Transform* t = transform();
  Transform* p = t ? t->parent() : nullptr;
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
  RectTransform* parent = parentRect();
  return RectIn(parent ? parent->rect().size() : Vector2::zero());
}

Rect RectTransform::RectIn(Vector2 parentSize) const {
  Vector2 size{parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Refresh() {
  // Without a parent rectangle (a canvas root) the anchors meet at the parent's origin.
  RectTransform* parent = parentRect();
  RefreshIn(parent ? parent->rect() : Rect());
}

void RectTransform::RefreshIn(const Rect& parent) {
  Transform* t = transform();
  if (t == nullptr) return;
  Vector2 lo{parent.x + parent.width * anchorMin_.x, parent.y + parent.height * anchorMin_.y};
  Vector2 hi{parent.x + parent.width * anchorMax_.x, parent.y + parent.height * anchorMax_.y};
  // The pivot sits at its fraction between the anchors, moved by the anchored position.
  Vector2 p{lo.x + (hi.x - lo.x) * pivot_.x + anchoredPosition_.x,
            lo.y + (hi.y - lo.y) * pivot_.y + anchoredPosition_.y};
  Vector3 local = t->localPosition();
  if (local.x != p.x || local.y != p.y) t->SetLocalPosition({p.x, p.y, local.z});
  // Handed down, so that a deep tree does not work out each ancestor's rectangle again for
  // every descendant.
  Rect own = RectIn(parent.size());
  for (Transform* child : t->children())
    if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) rt->RefreshIn(own);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  Rect r = rect();
  Transform* t = transform();
  corners[0] = t->TransformPoint({r.xMin(), r.yMin(), 0});
  corners[1] = t->TransformPoint({r.xMin(), r.yMax(), 0});
  corners[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
  corners[3] = t->TransformPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::worldRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
  float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
  float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
  Vector3 local = transform()->InverseTransformPoint({point.x, point.y, 0});
  Rect r = rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
