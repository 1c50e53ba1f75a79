#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Chest {

class ChestController;

// The win screen's way into the chest room.
class WinScreenOpenChestRoom : public engine::Component {
 public:
  WinScreenOpenChestRoom() { receivesFrameCalls_ = false; }

  engine::Ref<ChestController> _chest;

  // Pushes the chest screen, announced, and opens the room.
  void OnClick();
};

}  // namespace Chest
