#pragma once

#include <functional>

#include "engine/core/Rect.h"

namespace engine {

// Where on the screen the game may draw and lay out its interface, in screen pixels (origin
// bottom-left). The view area is the whole screen, or, when the screen is wider than the
// widest aspect allowed, a centred rectangle of that aspect with bars either side. The content
// area is the view area less the strips kept clear along its top and bottom edges by whoever
// draws there on its own (a platform's notch, an ad banner).
class SafeArea {
 public:
  struct Insets {
    float top = 0.0f;
    float bottom = 0.0f;
  };
  // Worked out for the current view area each time it is asked, so a strip sized by the
  // screen follows the window.
  using InsetsSource = std::function<Insets(Rect viewArea)>;

  // Width over height; 0 (the default) lets the view fill any screen.
  static void SetMaxAspect(float aspect);
  static float maxAspect() { return maxAspect_; }

  // Whole pixels, so the view can be handed to the GPU as it is.
  static Rect ViewArea();
  static Rect ContentArea();

  // Returns a key for RemoveInsets. Strips of several sources along one edge overlap: the
  // widest counts.
  static int AddInsets(InsetsSource source);
  static void RemoveInsets(int key);
  // No aspect limit and no strips.
  static void Reset();

 private:
  static inline float maxAspect_ = 0.0f;
};

}  // namespace engine
