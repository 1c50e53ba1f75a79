#pragma once

#include "app/CommandLine.h"

// The game in a browser page: the browser calls one frame at a time, so the run keeps its
// state between calls and ends by reporting its exit status to the page.
class WebRun {
 public:
  // Starts the run and returns at once; the frames follow from the browser's frame callback.
  // Returns an exit status when the run could not start, else -1.
  static int Start(const CommandLine& cl);
};
