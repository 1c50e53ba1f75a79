#include "game/services/Advertising.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticReset.h"
#include "engine/loop/ApplicationPause.h"
#include "engine/sdk/AdSdk.h"

namespace Modules::Advertising {

using engine::sdk::AdSdk;

void Advertising::Start() {
  if (instance_ && instance_.get() != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  instance_ = this;
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  AdSdk& sdk = AdSdk::Instance();
  sdk.Init(AppKey(), {engine::sdk::AdUnit::RewardedVideo, engine::sdk::AdUnit::Interstitial,
                      engine::sdk::AdUnit::Banner});
  sdk.SetAdaptersDebug(_debug);
  JoinNotifications();
  engine::ApplicationPause::Changed.Join<&Advertising::OnApplicationPause>(this);
}

void Advertising::JoinNotifications() {
  AdSdk& sdk = AdSdk::Instance();
  // Each runs on the network's thread and does nothing but queue.
  sdk.RewardedVideoAdOpened.Join(this,
                                 [] { callbacksToDispatch_.Push(CallbackTypes::RewardedOpened); });
  sdk.RewardedVideoAdClosed.Join(this,
                                 [] { callbacksToDispatch_.Push(CallbackTypes::RewardedClosed); });
  sdk.RewardedVideoAdEnded.Join(this,
                                [] { callbacksToDispatch_.Push(CallbackTypes::RewardedEnded); });
  sdk.RewardedVideoAdRewarded.Join(this, [](const engine::sdk::AdPlacementRecord&) {
    callbacksToDispatch_.Push(CallbackTypes::RewardedReward);
  });
  sdk.RewardedVideoAvailabilityChanged.Join(this, [](const bool& available) {
    callbacksToDispatch_.Push(available ? CallbackTypes::RewardedAvailable
                                        : CallbackTypes::RewardedNotAvailable);
  });
  sdk.InterstitialAdOpened.Join(
      this, [] { callbacksToDispatch_.Push(CallbackTypes::InterstitialOpened); });
  sdk.InterstitialAdClosed.Join(
      this, [] { callbacksToDispatch_.Push(CallbackTypes::InterstitialClosed); });
  // A failed show drops the pending reward; a presented banner is counted by analytics.
  sdk.RewardedVideoAdShowFailed.Join(this, [](const std::string&) {
    callbacksToDispatch_.Push(CallbackTypes::RewardedShowFailed);
  });
  sdk.BannerAdPresented.Join(this,
                             [] { callbacksToDispatch_.Push(CallbackTypes::BannerPresented); });
  joined_ = true;
}

void Advertising::LeaveNotifications() {
  if (!joined_) return;
  joined_ = false;
  AdSdk& sdk = AdSdk::Instance();
  sdk.RewardedVideoAdOpened.Leave(this);
  sdk.RewardedVideoAdClosed.Leave(this);
  sdk.RewardedVideoAdEnded.Leave(this);
  sdk.RewardedVideoAdRewarded.Leave(this);
  sdk.RewardedVideoAvailabilityChanged.Leave(this);
  sdk.InterstitialAdOpened.Leave(this);
  sdk.InterstitialAdClosed.Leave(this);
  sdk.RewardedVideoAdShowFailed.Leave(this);
  sdk.BannerAdPresented.Leave(this);
}

void Advertising::OnDestroy() {
  LeaveNotifications();
}

void Advertising::Update() {
  // Only the module dispatches: a duplicate living out its last frame must not take a turn.
  if (instance_.get() != this) return;
  if (auto type = callbacksToDispatch_.TryPop()) Dispatch(*type);
}

void Advertising::Dispatch(CallbackTypes type) {
  switch (type) {
    case CallbackTypes::RewardedOpened:
    case CallbackTypes::RewardedClosed:
    case CallbackTypes::RewardedEnded:
      break;
    case CallbackTypes::RewardedReward:
      Reward();
      break;
    case CallbackTypes::RewardedShowFailed:
      ResetCallback();
      break;
    case CallbackTypes::RewardedAvailable:
      RewardedVideoAvailabilityChanged.Raise(true);
      break;
    case CallbackTypes::RewardedNotAvailable:
      RewardedVideoAvailabilityChanged.Raise(false);
      break;
    case CallbackTypes::InterstitialOpened:
      InterstitialAdOpened.Raise();
      break;
    case CallbackTypes::InterstitialClosed:
      InterstitialAdClosed.Raise();
      break;
    case CallbackTypes::BannerPresented:
      BannerPresented.Raise();
      break;
  }
}

void Advertising::Reward() {
  // Taken before they run, so a callback that asks for another video keeps that request.
  Callback single = std::move(actionCallback_);
  CallbackList list = std::move(actionsCallback_);
  ResetCallback();
  if (single) single();
  if (list) {
    for (size_t i = 0; i < list->size(); ++i) {
      Callback c = (*list)[i];
      if (c) c();
    }
  }
  RewardedVideoAdReward.Raise();
}

void Advertising::ResetCallback() {
  actionCallback_ = nullptr;
  actionsCallback_ = nullptr;
}

bool Advertising::BeginRewardedRequest() const {
  // A callback left from an earlier request that never got its reward is dropped here.
  ResetCallback();
  if (IsRewardedVideoAvailable()) return true;
  engine::Log::Warning("Rewarded video not available");
  return false;
}

void Advertising::ShowRewardedVideo(Callback callback) {
  if (!BeginRewardedRequest()) return;
  actionCallback_ = std::move(callback);
  AdSdk::Instance().ShowRewardedVideo();
}

void Advertising::ShowRewardedVideo(CallbackList callbacks) {
  if (!BeginRewardedRequest()) return;
  actionsCallback_ = std::move(callbacks);
  AdSdk::Instance().ShowRewardedVideo();
}

bool Advertising::IsRewardedVideoAvailable() const {
  return AdSdk::Instance().IsRewardedVideoAvailable();
}

bool Advertising::IsInterstitialReady() const {
  return AdSdk::Instance().IsInterstitialReady();
}

void Advertising::ShowInterstitial() {
  if (IsInterstitialReady()) {
    AdSdk::Instance().ShowInterstitial();
  } else {
    LoadInterstitial();
  }
}

void Advertising::LoadInterstitial() {
  AdSdk::Instance().LoadInterstitial();
}

void Advertising::LoadBanner(engine::sdk::BannerPosition position) {
  AdSdk::Instance().LoadBanner(engine::sdk::BannerSize::Standard, position);
}

void Advertising::ValidateIntegration() {
  AdSdk::Instance().ValidateIntegration();
}

void Advertising::OnApplicationPause(const bool& paused) {
  AdSdk::Instance().OnApplicationPause(paused);
}

void Advertising::ResetStatics() {
  if (instance_) instance_->LeaveNotifications();
  instance_.Reset();
  ResetCallback();
  callbacksToDispatch_.Clear();
  RewardedVideoAdReward.Clear();
  InterstitialAdOpened.Clear();
  InterstitialAdClosed.Clear();
  RewardedVideoAvailabilityChanged.Clear();
  BannerPresented.Clear();
}

const engine::StaticReset::Entry kFreshWorld(engine::StaticReset::Phase::State,
                                             &Advertising::ResetStatics);

ENGINE_REGISTER_TYPE_WITH(Advertising, "Advertising", [](engine::TypeBuilder<Advertising>& t) {
  t.Field("_adSdkAppKeyIos", &Advertising::_adSdkAppKeyIos)
      .Field("_adSdkAppKeyAndroid", &Advertising::_adSdkAppKeyAndroid)
      .Field("_debug", &Advertising::_debug);
});

}  // namespace Modules::Advertising
