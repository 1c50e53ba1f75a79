#pragma once

#include "engine/core/Component.h"

namespace Modules::Advertising {

// A button that asks the ad network to check its integration (the answer goes to the log).
class ValidateButton : public engine::Component {
 public:
  ValidateButton() { receivesFrameCalls_ = false; }
  void Validate();
};

}  // namespace Modules::Advertising
