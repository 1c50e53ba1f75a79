#pragma once

#include <string>

#include "app/CommandLine.h"

// What the run can show, decided before anything opens: a window needs a display, and a
// headless run with nothing to stop it goes on until interrupted.
class DisplayCheck {
 public:
  using Env = const char* (*)(const char*);

  // The one line to print before exiting with status 2, or empty when the run may go on. With
  // SDL_VIDEODRIVER set, SDL decides whether a window opens (a failure to open it is the error).
  static std::string Problem(const CommandLine& cl, Env env);
  // The line to print once when a headless run has no limit it can reach (none, or only
  // --levels with nobody playing), or empty.
  static std::string EndlessNotice(const CommandLine& cl);
};
