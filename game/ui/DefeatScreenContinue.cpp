#include "game/ui/DefeatScreenContinue.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "game/core/GameEvents.h"
#include "game/services/Advertising.h"
#include "game/services/AnalyticsAdapter.h"

namespace Quillmoor {

void DefeatScreenContinue::OnClick() {
  if (auto* ads = Modules::Advertising::Advertising::Instance()) {
    ads->ShowRewardedVideo([] { GameEvents::InvokeLocationContinued(); });
  } else {
    engine::Log::Warning("Rewarded video not available");
  }
  AnalyticsAdapter::LogEventRewardedShowed(AnalyticsAdapter::AdPlacement::DefeatContinue);
}

ENGINE_REGISTER_TYPE_WITH(DefeatScreenContinue, "DefeatScreenContinue",
                          [](engine::TypeBuilder<DefeatScreenContinue>& t) {
                            t.Method("OnClick", &DefeatScreenContinue::OnClick);
                          });

}  // namespace Quillmoor
