#include "game/services/ShowInterstitialButton.h"

#include "engine/content/TypeBuilder.h"
#include "game/services/AdvertisingAdapter.h"

void ShowInterstitialButton::OnClick() {
  AdvertisingAdapter::ShowInterstitial(_adPlacement);
}

ENGINE_REGISTER_TYPE_WITH(ShowInterstitialButton, "ShowInterstitialButton",
                          [](engine::TypeBuilder<ShowInterstitialButton>& t) {
                            t.Field("_adPlacement", &ShowInterstitialButton::_adPlacement)
                                .Method("OnClick", &ShowInterstitialButton::OnClick);
                          });
