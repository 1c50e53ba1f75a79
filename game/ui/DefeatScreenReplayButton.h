#pragma once

#include "engine/core/Component.h"

namespace Quillmoor {

// Plays the level again from its first stage, straight from the defeat screen.
class DefeatScreenReplayButton : public engine::Component {
 public:
  void OnClick();
};

}  // namespace Quillmoor
