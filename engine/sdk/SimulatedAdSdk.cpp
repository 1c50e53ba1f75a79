#include "engine/sdk/SimulatedAdSdk.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::sdk {

namespace {

double LoadDelayFor(AdNetworkMode mode) {
  return mode == AdNetworkMode::Fast ? 0.02 : 1.0;
}
double RewardedCountdownFor(AdNetworkMode mode) {
  return mode == AdNetworkMode::Fast ? 0.1 : 5.0;
}
double InterstitialCountdownFor(AdNetworkMode mode) {
  return mode == AdNetworkMode::Fast ? 0.1 : 3.0;
}

}  // namespace

SimulatedAdSdk::SimulatedAdSdk(AdNetworkMode mode, ClockSource clock)
    : mode_(mode),
      loadDelay_(LoadDelayFor(mode)),
      rewardedCountdown_(RewardedCountdownFor(mode)),
      interstitialCountdown_(InterstitialCountdownFor(mode)),
      clock_(clock),
      worker_([this] { WorkerLoop(); }) {}

double SimulatedAdSdk::Now() const {
  if (clock_ == ClockSource::Driven) return drivenTime_.load();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void SimulatedAdSdk::AdvanceClock(double seconds) {
  // Under the task lock, so the worker cannot miss the wake-up between its check and its wait.
  std::unique_lock<std::mutex> lock(tasksMutex_);
  if (seconds > drivenTime_.load()) drivenTime_.store(seconds);
  advancing_ = true;
  wake_.notify_all();
  idle_.wait(lock, [this] { return stopping_ || (!running_ && !AnythingDue()); });
  advancing_ = false;
}

bool SimulatedAdSdk::AnythingDue() const {
  double now = Now();
  for (const Task& t : tasks_)
    if (t.due <= now) return true;
  return false;
}

SimulatedAdSdk::~SimulatedAdSdk() {
  {
    std::lock_guard<std::mutex> lock(tasksMutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void SimulatedAdSdk::Schedule(double seconds, std::function<void()> task) {
  double due = Now() + seconds;
  {
    std::lock_guard<std::mutex> lock(tasksMutex_);
    tasks_.push_back({due, nextOrder_++, std::move(task)});
  }
  wake_.notify_all();
}

void SimulatedAdSdk::WorkerLoop() {
  std::unique_lock<std::mutex> lock(tasksMutex_);
  while (!stopping_) {
    if (tasks_.empty()) {
      idle_.notify_all();
      wake_.wait(lock);
      continue;
    }
    auto first = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    double wait = first->due - Now();
    // On a driven clock nothing goes out between advances, not even what is due at once: a
    // notice asked for in the middle of a frame reaches its listeners at the frame's advance,
    // whichever thread is quicker.
    if (wait > 0.0 || (clock_ == ClockSource::Driven && !advancing_)) {
      if (clock_ == ClockSource::Driven) {
        idle_.notify_all();
        wake_.wait(lock);
      } else {
        wake_.wait_for(lock, std::chrono::duration<double>(wait));
      }
      continue;
    }
    std::function<void()> run = std::move(first->run);
    tasks_.erase(first);
    running_ = true;
    // Notifications go out without the task list locked, so the network may be called back.
    lock.unlock();
    run();
    lock.lock();
    running_ = false;
    idle_.notify_all();
  }
  idle_.notify_all();
}

void SimulatedAdSdk::Init(const std::string& appKey, const std::vector<AdUnit>& units) {
  {
    std::lock_guard<std::mutex> lock(state_);
    if (initialised_) {
      Log::Info("ad network: already initialised; the second initialisation is ignored");
      return;
    }
    initialised_ = true;
  }
  if (appKey.empty()) Log::Warning("ad network: initialised without an application key");
  std::string list;
  for (AdUnit unit : units) {
    if (!list.empty()) list += ", ";
    list += unit == AdUnit::RewardedVideo  ? "rewarded video"
            : unit == AdUnit::Interstitial ? "interstitial"
                                           : "banner";
  }
  Log::Info("ad network (" + std::string(AdNetworkModeName(mode_)) + "): initialised for " + list);
  bool rewarded = std::find(units.begin(), units.end(), AdUnit::RewardedVideo) != units.end();
  if (rewarded && mode_ != AdNetworkMode::NoFill)
    Schedule(loadDelay_, [this] { RewardedLoaded(); });
}

void SimulatedAdSdk::SetAdaptersDebug(bool enabled) {
  Log::Info(std::string("ad network: adapters debug ") + (enabled ? "on" : "off"));
}

void SimulatedAdSdk::OnApplicationPause(bool paused) {
  Log::Info(std::string("ad network: application ") + (paused ? "paused" : "resumed"));
}

void SimulatedAdSdk::SetConsent(bool consent) {
  Log::Info(std::string("ad network: consent ") + (consent ? "given" : "refused"));
}

void SimulatedAdSdk::ValidateIntegration() {
  std::lock_guard<std::mutex> lock(state_);
  Log::Info(std::string("ad network: integration ") +
            (initialised_ ? "valid: simulated network, mode " : "not initialised: mode ") +
            std::string(AdNetworkModeName(mode_)));
}

bool SimulatedAdSdk::IsRewardedVideoAvailable() {
  std::lock_guard<std::mutex> lock(state_);
  return rewardedAvailable_;
}

void SimulatedAdSdk::RewardedLoaded() {
  {
    std::lock_guard<std::mutex> lock(state_);
    if (rewardedAvailable_) return;
    rewardedAvailable_ = true;
  }
  RewardedVideoAvailabilityChanged.Raise(true);
}

void SimulatedAdSdk::ShowRewardedVideo() {
  uint64_t show = 0;
  {
    std::lock_guard<std::mutex> lock(state_);
    if (!rewardedAvailable_ || overlay_ != AdOverlayState::Kind::None) {
      Schedule(0.0, [this] { RewardedVideoAdShowFailed.Raise("no rewarded video to show"); });
      return;
    }
    rewardedAvailable_ = false;
    show = PutUp(AdOverlayState::Kind::RewardedVideo, rewardedCountdown_);
  }
  ++rewardedShown_;
  Log::Info("ad network: rewarded video shown");
  Schedule(0.0, [this] {
    RewardedVideoAdOpened.Raise();
    RewardedVideoAvailabilityChanged.Raise(false);
  });
  Schedule(rewardedCountdown_, [this, show] { CountdownEnded(show); });
}

bool SimulatedAdSdk::IsInterstitialReady() {
  std::lock_guard<std::mutex> lock(state_);
  return interstitialReady_;
}

void SimulatedAdSdk::LoadInterstitial() {
  {
    std::lock_guard<std::mutex> lock(state_);
    if (interstitialReady_ || interstitialLoading_) return;
    if (mode_ == AdNetworkMode::NoFill) {
      Log::Info("ad network: no interstitial to fill");
      return;
    }
    interstitialLoading_ = true;
  }
  Schedule(loadDelay_, [this] { InterstitialLoaded(); });
}

void SimulatedAdSdk::InterstitialLoaded() {
  std::lock_guard<std::mutex> lock(state_);
  interstitialLoading_ = false;
  interstitialReady_ = true;
}

void SimulatedAdSdk::ShowInterstitial() {
  uint64_t show = 0;
  {
    std::lock_guard<std::mutex> lock(state_);
    if (!interstitialReady_ || overlay_ != AdOverlayState::Kind::None) {
      Log::Info("ad network: no interstitial ready to show");
      return;
    }
    interstitialReady_ = false;
    show = PutUp(AdOverlayState::Kind::Interstitial, interstitialCountdown_);
  }
  ++interstitialsShown_;
  Log::Info("ad network: interstitial shown");
  Schedule(0.0, [this] { InterstitialAdOpened.Raise(); });
  Schedule(interstitialCountdown_, [this, show] { CountdownEnded(show); });
}

uint64_t SimulatedAdSdk::PutUp(AdOverlayState::Kind kind, double countdown) {
  overlay_ = kind;
  closable_ = false;
  overlayEnds_ = Now() + countdown;
  return ++showSerial_;
}

void SimulatedAdSdk::CountdownEnded(uint64_t show) {
  bool rewarded = false;
  {
    std::lock_guard<std::mutex> lock(state_);
    if (show != showSerial_ || overlay_ == AdOverlayState::Kind::None) return;
    closable_ = true;
    rewarded = overlay_ == AdOverlayState::Kind::RewardedVideo;
  }
  if (rewarded) {
    RewardedVideoAdEnded.Raise();
    RewardedVideoAdRewarded.Raise(AdPlacementRecord{"DefaultRewardedVideo", "reward", 1});
  }
}

bool SimulatedAdSdk::Close() {
  AdOverlayState::Kind closed;
  {
    std::lock_guard<std::mutex> lock(state_);
    if (overlay_ == AdOverlayState::Kind::None || !closable_) return false;
    closed = overlay_;
    overlay_ = AdOverlayState::Kind::None;
    closable_ = false;
  }
  Log::Info(closed == AdOverlayState::Kind::RewardedVideo ? "ad network: rewarded video closed"
                                                          : "ad network: interstitial closed");
  if (closed == AdOverlayState::Kind::RewardedVideo) {
    Schedule(0.0, [this] { RewardedVideoAdClosed.Raise(); });
    // The next video loads once this one is gone.
    Schedule(loadDelay_, [this] { RewardedLoaded(); });
  } else {
    Schedule(0.0, [this] { InterstitialAdClosed.Raise(); });
  }
  return true;
}

AdOverlayState SimulatedAdSdk::Overlay() const {
  std::lock_guard<std::mutex> lock(state_);
  AdOverlayState s;
  s.kind = overlay_;
  if (overlay_ == AdOverlayState::Kind::None) return s;
  s.closable = closable_;
  s.secondsLeft = static_cast<float>(std::max(0.0, overlayEnds_ - Now()));
  return s;
}

void SimulatedAdSdk::LoadBanner(BannerSize /*size*/, BannerPosition position) {
  if (mode_ == AdNetworkMode::NoFill) {
    Log::Info("ad network: no banner to fill");
    return;
  }
  {
    std::lock_guard<std::mutex> lock(state_);
    bannerRequested_ = true;
    bannerPosition_ = position;
  }
  Schedule(loadDelay_, [this, position] {
    {
      std::lock_guard<std::mutex> lock(state_);
      bannerShown_ = true;
      bannerPosition_ = position;
    }
    ++bannersShown_;
    BannerAdPresented.Raise();
  });
}

bool SimulatedAdSdk::BannerShown() const {
  std::lock_guard<std::mutex> lock(state_);
  return bannerShown_;
}

bool SimulatedAdSdk::BannerRequested() const {
  std::lock_guard<std::mutex> lock(state_);
  return bannerRequested_;
}

BannerPosition SimulatedAdSdk::bannerPosition() const {
  std::lock_guard<std::mutex> lock(state_);
  return bannerPosition_;
}

}  // namespace engine::sdk
