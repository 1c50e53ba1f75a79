#pragma once

namespace engine::platform {

// The page's pause: a hidden tab gets no frames, so the game is paused from the browser's own
// event rather than at the next frame, which would only come once the tab is back.
class PageVisibility {
 public:
  // Pauses the Application while the page is hidden, from now on; resumes it when shown. The
  // page's script holds the sound meanwhile.
  static void PauseWhileHidden();
  static bool hidden();
  // How many times the page came back into view: a frame loop that measures real time starts
  // afresh from each return, so the game resumes where it stood.
  static int returns();
};

}  // namespace engine::platform
