#include "game/ui/WinScreenOpenGiftButton.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "game/services/Advertising.h"
#include "game/services/AnalyticsAdapter.h"

namespace Quillmoor {

void WinScreenOpenGiftButton::Click() {
  if (auto* ads = Modules::Advertising::Advertising::Instance()) {
    engine::Ref<WinScreenOpenGiftButton> self(this);
    ads->ShowRewardedVideo([self] {
      if (self) self->OpenGift();
    });
  } else {
    engine::Log::Warning("Rewarded video not available");
  }
  AnalyticsAdapter::LogEventRewardedShowed(AnalyticsAdapter::AdPlacement::WinOpenGift);
}

void WinScreenOpenGiftButton::OpenGift() {
  if (_giftComponent) _giftComponent->OpenGift();
  if (_winScreenX2Button) {
    _winScreenX2Button->gameObject()->SetActive(true);
    _winScreenX2Button->Init();
  }
}

ENGINE_REGISTER_TYPE_WITH(WinScreenOpenGiftButton, "WinScreenOpenGiftButton",
                          [](engine::TypeBuilder<WinScreenOpenGiftButton>& t) {
                            t.Field("_giftComponent", &WinScreenOpenGiftButton::_giftComponent)
                                .Field("_winScreenX2Button",
                                       &WinScreenOpenGiftButton::_winScreenX2Button)
                                .Method("Click", &WinScreenOpenGiftButton::Click);
                          });

}  // namespace Quillmoor
