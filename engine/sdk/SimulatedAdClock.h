#pragma once

#include "engine/loop/FrameSystem.h"

namespace engine::sdk {

class SimulatedAdSdk;

// Moves a simulated network's driven clock to the frame's time at the end of every frame, after
// everything the frame did: each notification a frame asks for, or comes due in it, is heard by
// the next frame, so two runs with one seed hear them in the same frames.
class SimulatedAdClock final : public FrameSystem {
 public:
  // First at the end of the frame: the ad network's time is the frame's before anything that
  // follows (drawing's clean-up, scene loads) runs.
  explicit SimulatedAdClock(SimulatedAdSdk& sdk)
      : FrameSystem({FramePhase::EndOfFrame}, 0), sdk_(sdk) {}

  void EndFrame() override;

 private:
  SimulatedAdSdk& sdk_;
};

}  // namespace engine::sdk
