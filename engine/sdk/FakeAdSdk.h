#pragma once

#include <string>
#include <vector>

#include "engine/sdk/AdSdk.h"

namespace engine::sdk {

// Test fake: answers from fields the test sets, counts every call, and sends notifications only
// when the test raises them (from whichever thread it likes).
class FakeAdSdk final : public AdSdk {
 public:
  void Init(const std::string& appKey, const std::vector<AdUnit>& units) override {
    ++inits;
    initKey = appKey;
    initUnits = units;
  }
  void SetAdaptersDebug(bool enabled) override { adaptersDebug = enabled; }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  void SetConsent(bool value) override { consent = value; }
  void ValidateIntegration() override { ++validations; }
  bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
  void ShowRewardedVideo() override { ++rewardedShows; }
  bool IsInterstitialReady() override { return interstitialReady; }
  void LoadInterstitial() override { ++interstitialLoads; }
  void ShowInterstitial() override {
    ++interstitialShows;
    interstitialReady = false;
  }
  void LoadBanner(BannerSize, BannerPosition position) override {
    ++bannerLoads;
    bannerPosition = position;
  }

  bool rewardedAvailable = false;
  bool interstitialReady = false;

  int inits = 0;
  std::string initKey;
  std::vector<AdUnit> initUnits;
  bool adaptersDebug = false;
  std::vector<bool> pauses;
  bool consent = false;
  int validations = 0;
  int rewardedShows = 0;
  int interstitialLoads = 0;
  int interstitialShows = 0;
  int bannerLoads = 0;
  BannerPosition bannerPosition = BannerPosition::Top;
};

}  // namespace engine::sdk
