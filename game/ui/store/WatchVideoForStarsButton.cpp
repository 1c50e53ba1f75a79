#include "game/ui/store/WatchVideoForStarsButton.h"

#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/services/Advertising.h"

namespace Quillmoor {

void WatchVideoForStarsButton::OnEnable() {
  if (_text) _text->text = "+" + std::to_string(_starAmount);
}

void WatchVideoForStarsButton::OnClicked() {
  if (auto* ads = Modules::Advertising::Advertising::Instance()) {
    // The amount as asked for: the reward holds even if the button is gone by then.
    int32_t amount = _starAmount;
    ads->ShowRewardedVideo([amount] { PlayerInfoPrefs::Stars().Add(amount); });
  } else {
    engine::Log::Error("WatchVideoForStarsButton: no ad module is running");
  }
  AnalyticsAdapter::LogEventRewardedShowed(_adPlacement);
}

ENGINE_REGISTER_TYPE_WITH(WatchVideoForStarsButton, "WatchVideoForStarsButton",
                          [](engine::TypeBuilder<WatchVideoForStarsButton>& t) {
                            t.Field("_starAmount", &WatchVideoForStarsButton::_starAmount)
                                .Field("_text", &WatchVideoForStarsButton::_text)
                                .Field("_adPlacement", &WatchVideoForStarsButton::_adPlacement)
                                .Method("OnClicked", &WatchVideoForStarsButton::OnClicked)
                                .Check(
                                    [](const WatchVideoForStarsButton& b, engine::ContentCheck& c) {
                                      if (b._starAmount < 0)
                                        c.Problem("_starAmount", "a reward is 0 or more stars");
                                    });
                          });

}  // namespace Quillmoor
