#pragma once

#include <string>
#include <vector>

#include "engine/sdk/AdTypes.h"
#include "engine/sdk/SdkSignal.h"

namespace engine::sdk {

// The ad-mediation service: rewarded videos, interstitials and a banner, with notifications
// that may arrive on a thread of the service's own. The game reaches it through Instance(),
// which the program (or a test) points at an implementation.
class AdSdk {
 public:
  virtual ~AdSdk() = default;

  // The application key is a secret of the publisher: implementations never log it.
  virtual void Init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
  virtual void SetAdaptersDebug(bool enabled) = 0;
  // True when the application goes to the background, false when it comes back.
  virtual void OnApplicationPause(bool paused) = 0;
  virtual void SetConsent(bool consent) = 0;
  // Reports the integration's state to the log.
  virtual void ValidateIntegration() = 0;

  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;

  SdkSignal<> RewardedVideoAdOpened;
  SdkSignal<> RewardedVideoAdClosed;
  SdkSignal<> RewardedVideoAdEnded;
  SdkSignal<AdPlacementRecord> RewardedVideoAdRewarded;
  SdkSignal<bool> RewardedVideoAvailabilityChanged;
  // Carries the network's reason.
  SdkSignal<std::string> RewardedVideoAdShowFailed;
  SdkSignal<> InterstitialAdOpened;
  SdkSignal<> InterstitialAdClosed;
  SdkSignal<> BannerAdPresented;

  // The installed service; without one, a network that never fills.
  static AdSdk& Instance();
  // Installs `sdk` (not owned; it must outlive its use). Null brings back the default.
  static void SetInstance(AdSdk* sdk);
};

}  // namespace engine::sdk
