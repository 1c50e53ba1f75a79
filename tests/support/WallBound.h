#pragma once

#include <string>

// Put before a command that runs the game binary. The tests bound play by game time; this ends a
// run whose frames stop coming at all (a hang inside one frame), so that no run outlives its
// test and holds the test runner's output open.
inline std::string WallBound(int seconds = 120) {
  return "timeout -k 5 " + std::to_string(seconds) + " ";
}
