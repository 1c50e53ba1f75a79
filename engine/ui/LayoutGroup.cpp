#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Fractions of the free space left of and above the block.
Vector2 AlignmentShare(Text::Alignment a) {
  switch (a) {
    case Text::Alignment::UpperLeft:
      return {0, 0};
    case Text::Alignment::UpperCenter:
      return {0.5f, 0};
    case Text::Alignment::UpperRight:
      return {1, 0};
    case Text::Alignment::MiddleLeft:
      return {0, 0.5f};
    case Text::Alignment::MiddleCenter:
      return {0.5f, 0.5f};
    case Text::Alignment::MiddleRight:
      return {1, 0.5f};
    case Text::Alignment::LowerLeft:
      return {0, 1};
    case Text::Alignment::LowerCenter:
      return {0.5f, 1};
    case Text::Alignment::LowerRight:
      return {1, 1};
  }
  return {0, 0};
}

}  // namespace

void LayoutGroup::Layout() {
  auto* own = GetComponent<RectTransform>();
  if (own == nullptr) return;
  std::vector<Item>& items = items_;
  items.clear();
  for (Transform* child : transform()->children()) {
    if (!child->gameObject()->activeSelf()) continue;
    if (auto* rt = child->gameObject()->GetComponent<RectTransform>())
      items.push_back({rt, rt->sizeDelta()});
  }
  if (items.empty()) return;
  Rect r = own->rect();
  Vector2 inner{std::max(0.0f, r.width - paddingLeft - paddingRight),
                std::max(0.0f, r.height - paddingTop - paddingBottom)};
  std::vector<Vector2>& positions = positions_;
  positions.assign(items.size(), Vector2{});
  Vector2 block = Arrange(items, positions, inner);
  Vector2 share = AlignmentShare(childAlignment);
  float offsetX = paddingLeft + (inner.x - block.x) * share.x;
  float offsetY = paddingTop + (inner.y - block.y) * share.y;
  for (size_t i = 0; i < items.size(); ++i) {
    RectTransform* rt = items[i].rect;
    Vector2 size = items[i].size;
    Vector2 pivot = rt->pivot();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({offsetX + positions[i].x + pivot.x * size.x,
                             -(offsetY + positions[i].y + (1.0f - pivot.y) * size.y)});
  }
}

Vector2 HorizontalLayoutGroup::Arrange(std::vector<Item>& items, std::vector<Vector2>& positions,
                                       Vector2 inner) {
  float x = 0, height = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (controlChildHeight) items[i].size.y = inner.y;
    if (i > 0) x += spacing;
    positions[i] = {x, 0};
    x += items[i].size.x;
    height = std::max(height, items[i].size.y);
  }
  // Shorter children centre on the row.
  for (size_t i = 0; i < items.size(); ++i) positions[i].y = (height - items[i].size.y) * 0.5f;
  return {x, height};
}

Vector2 VerticalLayoutGroup::Arrange(std::vector<Item>& items, std::vector<Vector2>& positions,
                                     Vector2 inner) {
  float y = 0, width = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (controlChildWidth) items[i].size.x = inner.x;
    if (i > 0) y += spacing;
    positions[i] = {0, y};
    y += items[i].size.y;
    width = std::max(width, items[i].size.x);
  }
  for (size_t i = 0; i < items.size(); ++i) positions[i].x = (width - items[i].size.x) * 0.5f;
  return {width, y};
}

Vector2 GridLayoutGroup::Arrange(std::vector<Item>& items, std::vector<Vector2>& positions,
                                 Vector2 inner) {
  int cols = columns;
  if (cols <= 0) {
    float step = cellSize.x + spacing.x;
    cols = step > 0 ? static_cast<int>(std::floor((inner.x + spacing.x) / step)) : 1;
  }
  cols = std::max(1, std::min(cols, static_cast<int>(items.size())));
  int rows = (static_cast<int>(items.size()) + cols - 1) / cols;
  for (size_t i = 0; i < items.size(); ++i) {
    int c = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    items[i].size = cellSize;
    positions[i] = {static_cast<float>(c) * (cellSize.x + spacing.x),
                    static_cast<float>(row) * (cellSize.y + spacing.y)};
  }
  return {static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x,
          static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
}

}  // namespace engine
