#pragma once

#include "engine/core/Object.h"
#include "engine/sdk/HapticKind.h"

// A haptic with a cooldown, shared as a configuration asset: every user of one asset shares
// its cooldown for the rest of the run. Honours the player's vibration setting.
class Vibration : public engine::Object {
 public:
  engine::sdk::HapticKind vibroTypeAndroid = engine::sdk::HapticKind::MediumImpact;
  float vibrationDelayAndroid = 0.0f;
  // Carried for an iOS build; this build plays the Android pair.
  engine::sdk::HapticKind vibroTypeIos = engine::sdk::HapticKind::MediumImpact;
  float vibrationDelayIos = 0.0f;
  // Game time before which no haptic plays.
  double allowVibroTime = 0.0;

  // Plays the haptic unless vibration is off or the cooldown is running.
  void Vibrate();
};
