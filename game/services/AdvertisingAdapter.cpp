#include "game/services/AdvertisingAdapter.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdTypes.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/levels/GameLevel.h"
#include "game/services/Advertising.h"

using Modules::Advertising::Advertising;

void AdvertisingAdapter::ShowInterstitial(AdPlacement placement) {
  interstitialRequested_.Raise(placement);
}

void AdvertisingAdapter::ResetInterstitialTimer() {
  interstitialAllowTime_ = engine::Time::time + _interstitialCooldown;
}

void AdvertisingAdapter::Start() {
  StartRoutine(FirstFrame());
}

engine::Routine AdvertisingAdapter::FirstFrame() {
  ResetInterstitialTimer();
  GameEvents::LocationComplete.Join<&AdvertisingAdapter::GameEvents_LocationComplete>(this);
  GameEvents::LevelComplete.Join<&AdvertisingAdapter::GameEvents_LevelComplete>(this);
  Advertising::InterstitialAdOpened.Join<&AdvertisingAdapter::ResetInterstitialTimer>(this);
  Advertising::InterstitialAdClosed.Join<&AdvertisingAdapter::ResetInterstitialTimer>(this);
  Advertising::RewardedVideoAdReward.Join<&AdvertisingAdapter::ResetInterstitialTimer>(this);
  interstitialRequested_.Join<&AdvertisingAdapter::InterstitialRequested>(this);
  co_await engine::NextFrame();
  if (Advertising* ads = Advertising::Instance()) {
    ads->LoadBanner(engine::sdk::BannerPosition::Bottom);
  } else {
    engine::Log::Warning("no advertising module: the banner is not loaded");
  }
  co_await engine::NextFrame();
  if (Advertising* ads = Advertising::Instance()) ads->LoadInterstitial();
}

void AdvertisingAdapter::GameEvents_LocationComplete(GameLocation* const&) {
  ShowInterstitial(AdPlacement::StageComplete);
}

void AdvertisingAdapter::GameEvents_LevelComplete(const std::shared_ptr<GameLevel>& level) {
  if (level && level->LevelNumber == 1) {
    ResetInterstitialTimer();
    return;
  }
  ShowInterstitial(AdPlacement::LevelComplete);
}

void AdvertisingAdapter::InterstitialRequested(const AdPlacement& placement) {
  if (engine::Time::time < interstitialAllowTime_) return;
  if (PlayerInfoPrefs::LevelComplete().Value() < 1) return;
  Advertising* ads = Advertising::Instance();
  if (ads == nullptr) {
    engine::Log::Warning("no advertising module: the interstitial is not shown");
    return;
  }
  ads->ShowInterstitial();
  AnalyticsAdapter::LogEventInterstitialShowed(placement);
}

void AdvertisingAdapter::ResetStatics() {
  interstitialAllowTime_ = 0.0f;
  interstitialRequested_.Clear();
}

const engine::StaticReset::Entry kFreshWorld(engine::StaticReset::Phase::State,
                                             &AdvertisingAdapter::ResetStatics);

ENGINE_REGISTER_TYPE_WITH(AdvertisingAdapter, "AdvertisingAdapter",
                          [](engine::TypeBuilder<AdvertisingAdapter>& t) {
                            t.Field("_interstitialCooldown",
                                    &AdvertisingAdapter::_interstitialCooldown);
                          });
