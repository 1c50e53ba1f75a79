#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/LockedQueue.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/sdk/AdTypes.h"

namespace Modules::Advertising {

// The one place that talks to the ad network. Its notifications, which may come from any
// thread, are only queued; every frame this component handles the oldest one on the main
// thread, so rewards and events always run inside the frame. The first instance to start is
// the only one: later ones destroy their own object.
class Advertising : public engine::Component {
 public:
  enum class CallbackTypes : int32_t {
    RewardedOpened = 0,
    RewardedClosed = 1,
    RewardedEnded = 2,
    RewardedReward = 3,
    RewardedShowFailed = 4,
    RewardedAvailable = 5,
    RewardedNotAvailable = 6,
    InterstitialOpened = 7,
    InterstitialClosed = 8,
    BannerPresented = 9,
  };
  using Callback = std::function<void()>;
  // The caller's list: it is kept, not copied, until the reward runs it.
  using CallbackList = std::shared_ptr<std::vector<Callback>>;

  std::string _adSdkAppKeyIos;
  std::string _adSdkAppKeyAndroid;
  bool _debug = false;

  static inline engine::StaticEvent<> RewardedVideoAdReward;
  static inline engine::StaticEvent<> InterstitialAdOpened;
  static inline engine::StaticEvent<> InterstitialAdClosed;
  static inline engine::StaticEvent<bool> RewardedVideoAvailabilityChanged;
  static inline engine::StaticEvent<> BannerPresented;

  // The running module, or null before the first one has started.
  static Advertising* Instance() { return instance_.get(); }

  void ShowRewardedVideo(Callback callback);
  void ShowRewardedVideo(CallbackList callbacks);
  bool IsRewardedVideoAvailable() const;
  bool IsInterstitialReady() const;
  void ShowInterstitial();
  void LoadInterstitial();
  void LoadBanner(engine::sdk::BannerPosition position);
  void ValidateIntegration();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Notifications waiting for the main thread.
  static size_t Pending() { return callbacksToDispatch_.Size(); }
  // No instance, nothing pending, no listeners; tests start from here.
  static void ResetStatics();

 private:
  const std::string& AppKey() const { return _adSdkAppKeyAndroid; }
  static void ResetCallback();
  // Drops any pending reward; false, logged, when no video is available.
  bool BeginRewardedRequest() const;
  void JoinNotifications();
  void LeaveNotifications();
  void Dispatch(CallbackTypes type);
  void Reward();
  void OnApplicationPause(const bool& paused);

  bool joined_ = false;

  static inline engine::Ref<Advertising> instance_;
  static inline Callback actionCallback_;
  static inline CallbackList actionsCallback_;
  static inline engine::LockedQueue<CallbackTypes> callbacksToDispatch_;
};

}  // namespace Modules::Advertising
