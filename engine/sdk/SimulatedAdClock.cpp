#include "engine/sdk/SimulatedAdClock.h"

#include "engine/core/Time.h"
#include "engine/sdk/SimulatedAdSdk.h"

namespace engine::sdk {

void SimulatedAdClock::EndFrame() {
  // Real time, so ads last as long while the game's time is scaled.
  sdk_.AdvanceClock(Time::unscaledTime);
}

}  // namespace engine::sdk
