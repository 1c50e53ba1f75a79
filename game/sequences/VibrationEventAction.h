#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/sdk/HapticKind.h"
#include "game/sequences/IEventAction.h"

namespace Quillmoor {

// Plays a haptic, whatever the player's vibration setting: the animation asks for it.
class VibrationEventAction : public IEventAction {
 public:
  engine::sdk::HapticKind _vibration = engine::sdk::HapticKind::MediumImpact;

  void Do() override;

  static void Describe(engine::TypeBuilder<VibrationEventAction>& t);
};

}  // namespace Quillmoor
