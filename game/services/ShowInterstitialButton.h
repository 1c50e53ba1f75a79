#pragma once

#include "engine/core/Component.h"
#include "game/services/AnalyticsAdapter.h"

// A button that asks for an interstitial through the interstitial policy.
class ShowInterstitialButton : public engine::Component {
 public:
  ShowInterstitialButton() { receivesFrameCalls_ = false; }

  AnalyticsAdapter::AdPlacement _adPlacement = AnalyticsAdapter::AdPlacement::WinNextLevel;

  void OnClick();
};
