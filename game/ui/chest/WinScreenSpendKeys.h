#pragma once

#include "engine/core/Component.h"

namespace Chest {

// The keys that opened the chest room are used up on the way in.
class WinScreenSpendKeys : public engine::Component {
 public:
  WinScreenSpendKeys() { receivesFrameCalls_ = false; }

  void OnClick();
};

}  // namespace Chest
