#pragma once

namespace engine::platform {

// The page's safe-area insets (a notch, rounded corners, a home bar), as the page's script
// reads them from CSS, handed to SafeArea in screen pixels.
class BrowserSafeArea {
 public:
  // Once a frame, after the window has taken its size: updates SafeArea when the page's insets
  // or the screen's scale changed.
  static void Follow();
};

}  // namespace engine::platform
