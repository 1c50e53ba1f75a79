#include "game/ui/chest/ChestRewardedVideoButton.h"

#include "engine/content/TypeBuilder.h"
#include "game/services/AnalyticsAdapter.h"

namespace Chest {

void ChestRewardedVideoButton::OnClick() {
  AnalyticsAdapter::LogEventRewardedShowed(AnalyticsAdapter::AdPlacement::ChestGetKeys);
}

ENGINE_REGISTER_TYPE_WITH(ChestRewardedVideoButton, "ChestRewardedVideoButton",
                          [](engine::TypeBuilder<ChestRewardedVideoButton>& t) {
                            t.Method("OnClick", &ChestRewardedVideoButton::OnClick);
                          });

}  // namespace Chest
