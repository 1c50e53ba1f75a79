#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/sdk/AdNetworkMode.h"
#include "engine/sdk/AdSdk.h"

namespace engine::sdk {

// What the simulated network shows over the game right now.
struct AdOverlayState {
  enum class Kind { None, RewardedVideo, Interstitial };
  Kind kind = Kind::None;
  float secondsLeft = 0.0f;  // of the countdown; the close button comes when it ends
  bool closable = false;
};

// A local ad network: ads load after a delay, rewarded videos and interstitials play as a
// full-screen overlay with a countdown and then a close button, the banner sits at its
// position. Every notification is delivered from the network's own worker thread, as a real
// network does. Its delays run on real time, or on a clock the program advances (a headless
// run is far faster than real time, and its ads should last as many frames as in a window).
// On the driven clock notifications go out only while the clock is advanced, so a program that
// advances it at one point of every frame hears each of them in a frame the clock decides.
class SimulatedAdSdk final : public AdSdk {
 public:
  enum class ClockSource { RealTime, Driven };

  explicit SimulatedAdSdk(AdNetworkMode mode = AdNetworkMode::Fill,
                          ClockSource clock = ClockSource::RealTime);
  ~SimulatedAdSdk() override;
  SimulatedAdSdk(const SimulatedAdSdk&) = delete;
  SimulatedAdSdk& operator=(const SimulatedAdSdk&) = delete;

  void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
  void SetAdaptersDebug(bool enabled) override;
  void OnApplicationPause(bool paused) override;
  void SetConsent(bool consent) override;
  void ValidateIntegration() override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo() override;
  bool IsInterstitialReady() override;
  void LoadInterstitial() override;
  void ShowInterstitial() override;
  void LoadBanner(BannerSize size, BannerPosition position) override;

  AdNetworkMode mode() const { return mode_; }
  // With a driven clock: the time now, in seconds; it only moves forward. The worker delivers
  // everything due by then, what was asked for since the last advance included, and only then
  // does this return, so a run on a driven clock repeats frame for frame.
  void AdvanceClock(double seconds);
  AdOverlayState Overlay() const;
  // The close button of the overlay was pressed: closes it once its countdown has ended.
  // False when there is nothing to close yet.
  bool Close();
  bool BannerShown() const;
  // A banner was asked for and the network may fill it: from then on its place is kept, so
  // the layout does not jump when it arrives.
  bool BannerRequested() const;
  BannerPosition bannerPosition() const;

  // Ads put on screen since the start, by kind.
  int rewardedShown() const { return rewardedShown_; }
  int interstitialsShown() const { return interstitialsShown_; }
  int bannersShown() const { return bannersShown_; }

 private:
  struct Task {
    double due;
    uint64_t order;
    std::function<void()> run;
  };

  // Runs `task` on the worker thread after `seconds`; tasks due together run in order.
  void Schedule(double seconds, std::function<void()> task);
  // Seconds on the network's clock.
  double Now() const;
  void WorkerLoop();
  bool AnythingDue() const;
  // With the state locked: the overlay goes up; returns the show's serial.
  uint64_t PutUp(AdOverlayState::Kind kind, double countdown);
  void CountdownEnded(uint64_t show);
  void RewardedLoaded();
  void InterstitialLoaded();

  const AdNetworkMode mode_;
  const double loadDelay_;
  const double rewardedCountdown_;
  const double interstitialCountdown_;

  mutable std::mutex state_;
  bool initialised_ = false;
  bool rewardedAvailable_ = false;
  bool interstitialReady_ = false;
  bool interstitialLoading_ = false;
  bool bannerShown_ = false;
  bool bannerRequested_ = false;
  BannerPosition bannerPosition_ = BannerPosition::Bottom;
  AdOverlayState::Kind overlay_ = AdOverlayState::Kind::None;
  double overlayEnds_ = 0.0;
  bool closable_ = false;
  uint64_t showSerial_ = 0;

  std::atomic<int> rewardedShown_{0};
  std::atomic<int> interstitialsShown_{0};
  std::atomic<int> bannersShown_{0};

  const ClockSource clock_;
  const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::atomic<double> drivenTime_{0.0};

  std::mutex tasksMutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  bool running_ = false;
  bool advancing_ = false;  // a driven clock is being advanced: the worker may deliver
  std::vector<Task> tasks_;
  uint64_t nextOrder_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace engine::sdk
