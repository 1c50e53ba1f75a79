#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/services/Advertising.h"

namespace Chest {

class ChestController;

// The offer of another batch of keys for a rewarded video.
class AddKeysButton : public engine::Component {
 public:
  // The reward's actions, run in order once the video has earned it.
  using Actions = Modules::Advertising::Advertising::CallbackList;

  AddKeysButton() { receivesFrameCalls_ = false; }

  engine::Ref<ChestController> _controller;
  engine::Ref<engine::Text> _text;
  Actions _actionsList;

  // Shows "Get +keys" and keeps `actions`, followed by hiding this button.
  void Init(Actions actions, int32_t keys);
  // Asks for the video whose reward runs the kept actions.
  void OnClicked();
};

}  // namespace Chest
