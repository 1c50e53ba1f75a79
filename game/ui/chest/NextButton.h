#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Chest {

class ChestController;

// The chest room's way out once every chest is open.
class NextButton : public engine::Component {
 public:
  NextButton() { receivesFrameCalls_ = false; }

  engine::Ref<ChestController> _controller;

  void OnClicked();
};

}  // namespace Chest
