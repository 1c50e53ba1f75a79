#pragma once

#include <vector>

// The intervals between frames presented in a window, held against the rate the game aims
// for: how even the pacing a player sees is, not how fast the game runs.
class PresentIntervals {
 public:
  struct Summary {
    int count = 0;
    double targetRate = 0;  // frames a second aimed for
    double medianMs = 0, p95Ms = 0, p99Ms = 0;
    // Intervals over one and a half target frames: a frame shown late.
    double lateShare = 0;
  };

  // The first intervals (the window appearing, the first level's shaders) are not pacing.
  static constexpr int kSkipped = 60;

  // A frame presented at `seconds` on a steady clock.
  void Presented(double seconds);
  bool empty() const { return intervals_.empty(); }
  Summary Summarize(double targetRate) const;

 private:
  double last_ = -1;
  int seen_ = 0;
  std::vector<double> intervals_;  // seconds
};
