#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Chest {

class ChestController;

// The chest room's way out while chests remain closed.
class NoThanksButton : public engine::Component {
 public:
  NoThanksButton() { receivesFrameCalls_ = false; }

  engine::Ref<ChestController> _controller;

  void OnClicked();
};

}  // namespace Chest
