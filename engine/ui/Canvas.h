#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

class RectTransform;

// The root of a screen-space user interface. Its rectangle covers the screen's content area
// (SafeArea: clear of pillarbox bars and of strips such as an ad banner), and it is scaled
// from the reference resolution so that layouts keep their proportions on any screen: the scale
// is taken between the width ratio and the height ratio (geometrically, by matchWidthOrHeight).
// World units under a canvas are screen pixels, origin at the bottom-left.
class Canvas : public Component {
 public:
  Canvas();

  Vector2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.5f;
  // Canvases with a higher order are on top.
  int sortingOrder = 0;

  float scaleFactor() const { return scaleFactor_; }
  RectTransform* rectTransform() const;
  // Fits the canvas to the current content area.
  void Apply();

  // Enabled canvases, topmost first.
  static std::vector<Canvas*> ActiveCanvases();
  // The same into `out` (cleared first): nothing allocated once it has grown.
  static void ActiveCanvases(std::vector<Canvas*>& out);
  // Fits every canvas whose content area changed and refreshes their layouts.
  static void RefreshAll();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor_ = 1.0f;
  Rect appliedArea_;
  unsigned long enableSerial_ = 0;
};

}  // namespace engine
