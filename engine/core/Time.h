#pragma once

#include <cstdint>

namespace engine {

// Game time, sampled once per frame by the Application so every reader sees the same value.
// Frame steps are floats; the totals are doubles, which a float total would stop growing at
// 2^19 s (its step grows past a frame's).
class Time {
 public:
  // The longest game time the clock is meant to count: there a double still resolves a tenth of
  // a microsecond, far below any frame, and the frame count is far from its end.
  static constexpr double kLongestRun = 1e9;

  static inline double time = 0.0;  // scaled game time at the start of this frame
  static inline float deltaTime = 0.0f;
  static inline double unscaledTime = 0.0;
  static inline float unscaledDeltaTime = 0.0f;
  static inline double fixedTime = 0.0;
  static inline float fixedDeltaTime = 0.02f;
  static inline float maximumDeltaTime = 0.3333333f;
  static inline float timeScale = 1.0f;
  static inline int64_t frameCount = 0;
  static inline bool inFixedTimeStep = false;

  static void Reset();
};

}  // namespace engine
