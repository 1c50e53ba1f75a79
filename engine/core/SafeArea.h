#pragma once

#include <functional>

#include "engine/core/Rect.h"

namespace engine {

// Where on the screen the game may draw and lay out its interface, in screen pixels (origin
// bottom-left). The view area is the whole screen, or, when the screen is wider than the
// widest aspect allowed, a centred rectangle of that aspect with bars either side. The content
// area is the view area less the screen's own insets (a phone's notch, rounded corners, home
// bar: where the player cannot see or reach well), less the strips kept clear inside those by
// whoever draws there on its own (an ad banner).
class SafeArea {
 public:
  struct Insets {
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
  };
  // Worked out for the current unobscured area each time it is asked, so a strip sized by the
  // screen follows the window.
  using InsetsSource = std::function<Insets(Rect unobscuredArea)>;

  // Width over height; 0 (the default) lets the view fill any screen.
  static void SetMaxAspect(float aspect);
  static float maxAspect() { return maxAspect_; }

  // Whole pixels, so the view can be handed to the GPU as it is.
  static Rect ViewArea();
  // The view area less the screen's insets: where an overlay that draws on its own goes.
  static Rect UnobscuredArea();
  static Rect ContentArea();

  // The screen's insets in screen pixels from its edges, set by the platform that knows them.
  // They hold across worlds, as the screen does.
  static void SetScreenInsets(Insets insets);
  static Insets screenInsets();

  // Returns a key for RemoveInsets. Strips of several sources along one edge overlap: the
  // widest counts.
  static int AddInsets(InsetsSource source);
  static void RemoveInsets(int key);
  // No aspect limit, no screen insets and no strips.
  static void Reset();

 private:
  static inline float maxAspect_ = 0.0f;
};

}  // namespace engine
