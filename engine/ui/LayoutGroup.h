#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

// Places the active children of its element, in child order, inside its rectangle less the
// padding. Children keep their own sizes unless the group controls them. Laid out when enabled
// and after every frame's updates, so children shown or hidden during play close up at once.
class LayoutGroup : public Component {
 public:
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  // Where the block of children sits when it is smaller than the rectangle.
  Text::Alignment childAlignment = Text::Alignment::UpperLeft;

  void OnEnable() override { Layout(); }
  void LateUpdate() override { Layout(); }
  void Layout();

 protected:
  struct Item {
    RectTransform* rect;
    Vector2 size;
  };
  // Sets each item's position (top-left corner, from the inner area's top-left, y down) and
  // size; returns the size of the whole block.
  virtual Vector2 Arrange(std::vector<Item>& items, std::vector<Vector2>& positions,
                          Vector2 inner) = 0;

 private:
  // Kept between frames: layout runs every frame and allocates nothing.
  std::vector<Item> items_;
  std::vector<Vector2> positions_;
};

// Children in a row, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // Children take the inner height.
  bool controlChildHeight = false;

 protected:
  Vector2 Arrange(std::vector<Item>& items, std::vector<Vector2>& positions,
                  Vector2 inner) override;
};

// Children in a column, top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // Children take the inner width.
  bool controlChildWidth = false;

 protected:
  Vector2 Arrange(std::vector<Item>& items, std::vector<Vector2>& positions,
                  Vector2 inner) override;
};

// Children in cells of one size, row by row.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  // Columns per row; 0 fits as many as the width allows.
  int columns = 0;

 protected:
  Vector2 Arrange(std::vector<Item>& items, std::vector<Vector2>& positions,
                  Vector2 inner) override;
};

}  // namespace engine
