#include "game/ui/WinScreenX2Button.h"

#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/services/Advertising.h"
#include "game/services/AnalyticsAdapter.h"

namespace Quillmoor {

namespace {
void Credit(int32_t stars) {
  PrefsValue& owned = PlayerInfoPrefs::Stars();
  owned.SetValue(owned.Value() + stars);
}
}  // namespace

void WinScreenX2Button::Init() {
  _stars = engine::Random::Range(_minRange, _maxRange) / 10 * 10;
  if (_starsText) _starsText->text = "+" + std::to_string(_stars);
  if (_starsMultipleText) _starsMultipleText->text = std::to_string(_stars * 5);
  Credit(_stars);
}

void WinScreenX2Button::OnClick() {
  if (auto* ads = Modules::Advertising::Advertising::Instance()) {
    engine::Ref<WinScreenX2Button> self(this);
    ads->ShowRewardedVideo([self] {
      if (self) self->Receive();
    });
  } else {
    engine::Log::Warning("Rewarded video not available");
  }
  AnalyticsAdapter::LogEventRewardedShowed(AnalyticsAdapter::AdPlacement::WinX2);
}

void WinScreenX2Button::Receive() {
  Credit(_stars * 4);
  if (_x2button) _x2button->SetActive(false);
  if (_starsText) _starsText->text = "+" + std::to_string(_stars * 5);
}

ENGINE_REGISTER_TYPE_WITH(WinScreenX2Button, "WinScreenX2Button",
                          [](engine::TypeBuilder<WinScreenX2Button>& t) {
                            t.Field("_x2button", &WinScreenX2Button::_x2button)
                                .Field("_starsText", &WinScreenX2Button::_starsText)
                                .Field("_starsMultipleText", &WinScreenX2Button::_starsMultipleText)
                                .Field("_minRange", &WinScreenX2Button::_minRange)
                                .Field("_maxRange", &WinScreenX2Button::_maxRange)
                                .Method("Init", &WinScreenX2Button::Init)
                                .Method("OnClick", &WinScreenX2Button::OnClick)
                                .Check([](const WinScreenX2Button& b, engine::ContentCheck& c) {
                                  if (b._maxRange <= b._minRange)
                                    c.Problem("_maxRange", "must be above _minRange");
                                });
                          });

}  // namespace Quillmoor
