#pragma once

#include "engine/core/Component.h"

namespace Chest {

// Reports the request for more keys; bound beside the add-keys button's own click.
class ChestRewardedVideoButton : public engine::Component {
 public:
  ChestRewardedVideoButton() { receivesFrameCalls_ = false; }

  void OnClick();
};

}  // namespace Chest
