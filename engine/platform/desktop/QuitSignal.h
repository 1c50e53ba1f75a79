#pragma once

namespace engine {

// Turns SIGINT and SIGTERM into an orderly Application::Quit, so a run stopped from the
// terminal still saves and writes its report. A second signal ends the process at once.
class QuitSignal {
 public:
  static void Install();
  // Asks the Application to quit if a signal came; call once per frame.
  static void Poll();
  static bool received();
};

}  // namespace engine
