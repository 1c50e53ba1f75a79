#pragma once

#include "engine/sdk/Haptics.h"

namespace engine::platform {

// Plays each kind as a short vibration pattern through the browser; silent where the browser
// or the device has no vibration.
class BrowserHaptics final : public sdk::Haptics {
 public:
  void Play(sdk::HapticKind kind) override;
};

}  // namespace engine::platform
