#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "game/services/AnalyticsAdapter.h"

class GameLevel;
class GameLocation;

// When an interstitial may be shown: after completions and on request, once the cooldown since
// the last advertisement has run out and the player has completed a level. Loads the banner and
// the first interstitial at start.
class AdvertisingAdapter : public engine::Component {
 public:
  using AdPlacement = AnalyticsAdapter::AdPlacement;

  float _interstitialCooldown = 30.0f;

  // Game time from which an interstitial may be shown.
  static double InterstitialAllowTime() { return interstitialAllowTime_; }
  // Asks every adapter for an interstitial; nothing happens without one.
  static void ShowInterstitial(AdPlacement placement);
  void ResetInterstitialTimer();

  void Start() override;

  // Allow time back at 0 and no request listeners; tests start from here.
  static void ResetStatics();

 private:
  engine::Routine FirstFrame();
  void GameEvents_LocationComplete(GameLocation* const& location);
  void GameEvents_LevelComplete(const std::shared_ptr<GameLevel>& level);
  void InterstitialRequested(const AdPlacement& placement);

  static inline double interstitialAllowTime_ = 0.0;
  static inline engine::StaticEvent<AdPlacement> interstitialRequested_;
};
