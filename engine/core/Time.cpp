#include "engine/core/Time.h"

#include "engine/core/StaticReset.h"

namespace engine {

void Time::Reset() {
  time = 0.0;
  deltaTime = 0.0f;
  unscaledTime = 0.0;
  unscaledDeltaTime = 0.0f;
  fixedTime = 0.0;
  fixedDeltaTime = 0.02f;
  maximumDeltaTime = 0.3333333f;
  timeScale = 1.0f;
  frameCount = 0;
  inFixedTimeStep = false;
}

const StaticReset::Entry kFreshWorld(StaticReset::Phase::State, &Time::Reset);

}  // namespace engine
