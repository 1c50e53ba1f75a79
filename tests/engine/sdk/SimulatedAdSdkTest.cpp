#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdk/SimulatedAdSdk.h"

using namespace engine::sdk;

namespace {

// Records the notifications the network's thread delivers.
struct Heard {
  void Listen(SimulatedAdSdk& sdk) {
    sdk.RewardedVideoAvailabilityChanged.Join(
        this, [this](const bool& a) { Add(a ? "available" : "not available"); });
    sdk.RewardedVideoAdOpened.Join(this, [this] { Add("rewarded opened"); });
    sdk.RewardedVideoAdEnded.Join(this, [this] { Add("rewarded ended"); });
    sdk.RewardedVideoAdRewarded.Join(this, [this](const AdPlacementRecord&) { Add("rewarded"); });
    sdk.RewardedVideoAdClosed.Join(this, [this] { Add("rewarded closed"); });
    sdk.RewardedVideoAdShowFailed.Join(this, [this](const std::string&) { Add("show failed"); });
    sdk.InterstitialAdOpened.Join(this, [this] { Add("interstitial opened"); });
    sdk.InterstitialAdClosed.Join(this, [this] { Add("interstitial closed"); });
    sdk.BannerAdPresented.Join(this, [this] { Add("banner"); });
  }
  void Add(std::string what) {
    std::lock_guard<std::mutex> lock(mutex);
    heard.push_back(std::move(what));
    threads.push_back(std::this_thread::get_id());
  }
  std::vector<std::string> Snapshot() {
    std::lock_guard<std::mutex> lock(mutex);
    return heard;
  }
  std::mutex mutex;
  std::vector<std::string> heard;
  std::vector<std::thread::id> threads;
};

// Polls until `done`; the deadline only keeps a broken network from hanging the suite.
bool Eventually(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

TEST(SimulatedAdSdkTest, ARewardedVideoPlaysOutOnTheNetworksThread) {
  Heard h;  // outlives the network, whose thread calls it
  SimulatedAdSdk sdk(AdNetworkMode::Fast);
  h.Listen(sdk);
  EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
  sdk.Init("key", {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
  ASSERT_TRUE(Eventually([&] { return sdk.IsRewardedVideoAvailable(); }));

  sdk.ShowRewardedVideo();
  EXPECT_EQ(sdk.Overlay().kind, AdOverlayState::Kind::RewardedVideo);
  EXPECT_FALSE(sdk.Close()) << "no close button during the countdown";
  ASSERT_TRUE(Eventually([&] { return sdk.Overlay().closable; }));
  EXPECT_TRUE(sdk.Close());
  EXPECT_EQ(sdk.Overlay().kind, AdOverlayState::Kind::None);
  ASSERT_TRUE(Eventually([&] { return h.Snapshot().size() >= 7; }));
  EXPECT_EQ(h.Snapshot(), (std::vector<std::string>{"available", "rewarded opened", "not available",
                                                    "rewarded ended", "rewarded", "rewarded closed",
                                                    "available"}));
  for (auto id : h.threads) EXPECT_NE(id, std::this_thread::get_id());
  EXPECT_EQ(sdk.rewardedShown(), 1);
}

TEST(SimulatedAdSdkTest, AnInterstitialShowsOnlyOnceLoaded) {
  Heard h;  // outlives the network, whose thread calls it
  SimulatedAdSdk sdk(AdNetworkMode::Fast);
  h.Listen(sdk);
  sdk.Init("key", {AdUnit::Interstitial});
  sdk.ShowInterstitial();
  EXPECT_EQ(sdk.Overlay().kind, AdOverlayState::Kind::None);
  sdk.LoadInterstitial();
  ASSERT_TRUE(Eventually([&] { return sdk.IsInterstitialReady(); }));
  sdk.ShowInterstitial();
  EXPECT_EQ(sdk.Overlay().kind, AdOverlayState::Kind::Interstitial);
  EXPECT_FALSE(sdk.IsInterstitialReady());
  ASSERT_TRUE(Eventually([&] { return sdk.Close(); }));
  ASSERT_TRUE(Eventually([&] { return h.Snapshot().size() >= 2; }));
  EXPECT_EQ(h.Snapshot(), (std::vector<std::string>{"interstitial opened", "interstitial closed"}));
  EXPECT_EQ(sdk.interstitialsShown(), 1);
}

TEST(SimulatedAdSdkTest, TheBannerIsPresentedWhereAsked) {
  Heard h;  // outlives the network, whose thread calls it
  SimulatedAdSdk sdk(AdNetworkMode::Fast);
  h.Listen(sdk);
  sdk.Init("key", {AdUnit::Banner});
  sdk.LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
  ASSERT_TRUE(Eventually([&] { return sdk.BannerShown(); }));
  EXPECT_EQ(sdk.bannerPosition(), BannerPosition::Bottom);
  ASSERT_TRUE(Eventually([&] { return h.Snapshot().size() >= 1; }));
  EXPECT_EQ(h.Snapshot(), std::vector<std::string>{"banner"});
}

TEST(SimulatedAdSdkTest, WithoutFillNothingLoadsAndAShowFails) {
  Heard h;  // outlives the network, whose thread calls it
  SimulatedAdSdk sdk(AdNetworkMode::NoFill);
  h.Listen(sdk);
  sdk.Init("key", {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
  sdk.LoadInterstitial();
  sdk.LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
  sdk.ShowRewardedVideo();
  ASSERT_TRUE(Eventually([&] { return !h.Snapshot().empty(); }));
  EXPECT_EQ(h.Snapshot(), std::vector<std::string>{"show failed"});
  EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
  EXPECT_FALSE(sdk.IsInterstitialReady());
  EXPECT_FALSE(sdk.BannerShown());
  EXPECT_EQ(sdk.Overlay().kind, AdOverlayState::Kind::None);
}

TEST(SimulatedAdSdkTest, OnADrivenClockDelaysWaitForTheClockAndAdvancingDeliversWhatIsDue) {
  Heard h;
  SimulatedAdSdk sdk(AdNetworkMode::Fast, SimulatedAdSdk::ClockSource::Driven);
  h.Listen(sdk);
  sdk.Init("key", {AdUnit::RewardedVideo, AdUnit::Banner});
  sdk.LoadBanner(BannerSize::Standard, BannerPosition::Top);
  sdk.AdvanceClock(0.01);  // before the load delay
  EXPECT_TRUE(h.Snapshot().empty());
  EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
  sdk.AdvanceClock(0.5);
  EXPECT_EQ(h.Snapshot(), (std::vector<std::string>{"available", "banner"}));
  EXPECT_EQ(sdk.bannerPosition(), BannerPosition::Top);

  sdk.ShowRewardedVideo();
  EXPECT_FLOAT_EQ(sdk.Overlay().secondsLeft, 0.1f);
  sdk.AdvanceClock(0.55);
  EXPECT_FALSE(sdk.Overlay().closable);
  EXPECT_EQ(h.Snapshot().size(), 4u) << "opened and not available, nothing more";
  sdk.AdvanceClock(0.6);
  EXPECT_TRUE(sdk.Close());
  sdk.AdvanceClock(0.6);  // the closed notice is due now
  EXPECT_EQ(h.Snapshot().back(), "rewarded closed");
}

// A frame that calls the network and then takes its time: on a driven clock what it asked for
// is heard at the next advance, never while the frame runs, whichever thread is quicker.
TEST(SimulatedAdSdkTest, OnADrivenClockNoticesWaitForTheNextAdvanceHoweverLongTheFrameTakes) {
  Heard h;
  SimulatedAdSdk sdk(AdNetworkMode::Fast, SimulatedAdSdk::ClockSource::Driven);
  h.Listen(sdk);
  sdk.Init("key", {AdUnit::RewardedVideo, AdUnit::Interstitial});
  sdk.LoadInterstitial();
  sdk.AdvanceClock(1.0);
  ASSERT_EQ(h.Snapshot(), std::vector<std::string>{"available"});
  ASSERT_TRUE(sdk.IsInterstitialReady());

  // Each step is a frame: a call, time for the network's thread to deliver, then the advance.
  const auto longFrame = [] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); };
  struct Step {
    std::function<void()> call;
    double advanceTo;
    std::vector<std::string> heard;
  };
  const Step steps[] = {
      {[&] { sdk.ShowInterstitial(); }, 1.0, {"interstitial opened"}},
      {[] {}, 1.2, {}},  // the countdown ends: a close button, no notice
      {[&] { EXPECT_TRUE(sdk.Close()); }, 1.2, {"interstitial closed"}},
      {[&] { sdk.ShowRewardedVideo(); }, 1.2, {"rewarded opened", "not available"}},
  };
  for (const Step& step : steps) {
    size_t before = h.Snapshot().size();
    step.call();
    longFrame();
    EXPECT_EQ(h.Snapshot().size(), before) << "heard in the middle of the frame";
    sdk.AdvanceClock(step.advanceTo);
    std::vector<std::string> now = h.Snapshot();
    EXPECT_EQ(std::vector<std::string>(now.begin() + static_cast<long>(before), now.end()),
              step.heard);
  }
}

// A network shows one full-screen ad at a time: a video asked for over an interstitial fails,
// and stays available for later.
TEST(SimulatedAdSdkTest, ARewardedVideoIsRefusedWhileAnotherAdIsUp) {
  Heard h;
  SimulatedAdSdk sdk(AdNetworkMode::Fast, SimulatedAdSdk::ClockSource::Driven);
  h.Listen(sdk);
  sdk.Init("key", {AdUnit::RewardedVideo, AdUnit::Interstitial});
  sdk.LoadInterstitial();
  sdk.AdvanceClock(1.0);
  ASSERT_TRUE(sdk.IsRewardedVideoAvailable());
  sdk.ShowInterstitial();
  sdk.AdvanceClock(1.0);
  ASSERT_EQ(sdk.Overlay().kind, AdOverlayState::Kind::Interstitial);

  sdk.ShowRewardedVideo();
  sdk.AdvanceClock(1.0);
  EXPECT_EQ(h.Snapshot(),
            (std::vector<std::string>{"available", "interstitial opened", "show failed"}));
  EXPECT_EQ(sdk.Overlay().kind, AdOverlayState::Kind::Interstitial);
  EXPECT_TRUE(sdk.IsRewardedVideoAvailable());
  EXPECT_EQ(sdk.rewardedShown(), 0);

  // Once the interstitial is closed the same video plays.
  sdk.AdvanceClock(1.2);
  ASSERT_TRUE(sdk.Close());
  sdk.ShowRewardedVideo();
  EXPECT_EQ(sdk.Overlay().kind, AdOverlayState::Kind::RewardedVideo);
  EXPECT_EQ(sdk.rewardedShown(), 1);
}

TEST(AdNetworkModeTest, ParsesTheThreeModes) {
  EXPECT_EQ(ParseAdNetworkMode("fill"), AdNetworkMode::Fill);
  EXPECT_EQ(ParseAdNetworkMode("nofill"), AdNetworkMode::NoFill);
  EXPECT_EQ(ParseAdNetworkMode("fast"), AdNetworkMode::Fast);
  EXPECT_FALSE(ParseAdNetworkMode("Fill").has_value());
}

}  // namespace
