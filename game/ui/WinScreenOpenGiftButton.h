#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/WinScreenGiftComponent.h"
#include "game/ui/WinScreenX2Button.h"

namespace Quillmoor {

// Opens the gift for a rewarded video: the open list plays and the multiplier is offered.
class WinScreenOpenGiftButton : public engine::Component {
 public:
  engine::Ref<WinScreenGiftComponent> _giftComponent;
  engine::Ref<WinScreenX2Button> _winScreenX2Button;

  void Click();

 private:
  void OpenGift();
};

}  // namespace Quillmoor
