#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/loop/ApplicationPause.h"
#include "engine/sdk/FakeAdSdk.h"
#include "game/services/Advertising.h"
#include "support/TestWorld.h"

using Modules::Advertising::Advertising;

namespace {

class AdvertisingTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::sdk::AdSdk::SetInstance(&sdk);
    ads = AddModule("Ads");
    Frame();  // its first frame: the network is initialised and its notifications joined
    Advertising::RewardedVideoAdReward.Join(this, [this] { log.push_back("reward event"); });
    Advertising::RewardedVideoAvailabilityChanged.Join(
        this, [this](const bool& a) { log.push_back(a ? "available" : "not available"); });
  }
  void TearDown() override {
    TestWorld::TearDown();
    engine::sdk::AdSdk::SetInstance(nullptr);
  }

  static Advertising* AddModule(const std::string& name) {
    auto* module = engine::GameObject::Create(name)->AddComponent<Advertising>();
    module->_adSdkAppKeyAndroid = "android-key";
    return module;
  }
  Advertising::Callback Note(std::string what) {
    return [this, what] { log.push_back(what); };
  }

  engine::sdk::FakeAdSdk sdk;
  Advertising* ads = nullptr;
  std::vector<std::string> log;
};

TEST_F(AdvertisingTest, StartsTheNetworkOnceWithItsKeyAndUnits) {
  EXPECT_EQ(Advertising::Instance(), ads);
  EXPECT_EQ(sdk.inits, 1);
  EXPECT_EQ(sdk.initKey, "android-key");
  using engine::sdk::AdUnit;
  EXPECT_EQ(sdk.initUnits,
            (std::vector<AdUnit>{AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner}));
}

TEST_F(AdvertisingTest, NotificationsOfOneFrameAreHandledOnePerFrameInOrder) {
  sdk.rewardedAvailable = true;
  ads->ShowRewardedVideo(Note("callback"));
  EXPECT_EQ(sdk.rewardedShows, 1);
  sdk.RewardedVideoAdOpened.Raise();
  sdk.RewardedVideoAdRewarded.Raise({});
  sdk.RewardedVideoAdClosed.Raise();
  EXPECT_TRUE(log.empty()) << "nothing runs on the notifying thread";

  Frame();  // opened
  EXPECT_TRUE(log.empty());
  Frame();  // rewarded: the callback, then the event
  EXPECT_EQ(log, (std::vector<std::string>{"callback", "reward event"}));
  Frame();  // closed
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(Advertising::Pending(), 0u);
}

TEST_F(AdvertisingTest, OnlyTheLatestRequestIsRewarded) {
  sdk.rewardedAvailable = true;
  auto list = std::make_shared<std::vector<Advertising::Callback>>();
  list->push_back(Note("list 1"));
  list->push_back(nullptr);  // empty entries are skipped
  list->push_back(Note("list 2"));
  ads->ShowRewardedVideo(list);
  ads->ShowRewardedVideo(Note("single"));
  sdk.RewardedVideoAdRewarded.Raise({});
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"single", "reward event"}));

  // The list form alone runs its entries in order, once.
  log.clear();
  ads->ShowRewardedVideo(list);
  sdk.RewardedVideoAdRewarded.Raise({});
  sdk.RewardedVideoAdRewarded.Raise({});
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"list 1", "list 2", "reward event", "reward event"}));
}

TEST_F(AdvertisingTest, WithoutAVideoTheRequestIsLoggedAndDropped) {
  engine::LogCapture capture;
  ads->ShowRewardedVideo(Note("callback"));
  EXPECT_EQ(sdk.rewardedShows, 0);
  EXPECT_TRUE(capture.Contains("Rewarded video not available"));

  // A reward that comes anyway runs nothing of that request.
  sdk.RewardedVideoAdRewarded.Raise({});
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"reward event"}));
}

TEST_F(AdvertisingTest, AFailedShowDropsThePendingReward) {
  sdk.rewardedAvailable = true;
  ads->ShowRewardedVideo(Note("callback"));
  sdk.RewardedVideoAdShowFailed.Raise("no fill");
  sdk.RewardedVideoAdRewarded.Raise({});
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"reward event"}));
}

TEST_F(AdvertisingTest, ARequestFromInsideTheRewardKeepsItsCallback) {
  sdk.rewardedAvailable = true;
  ads->ShowRewardedVideo([this] {
    log.push_back("first");
    ads->ShowRewardedVideo(Note("second"));
  });
  sdk.RewardedVideoAdRewarded.Raise({});
  sdk.RewardedVideoAdRewarded.Raise({});
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "reward event", "second", "reward event"}));
}

TEST_F(AdvertisingTest, EveryAvailabilityNotificationIsRaisedEvenWhenItRepeats) {
  sdk.RewardedVideoAvailabilityChanged.Raise(true);
  sdk.RewardedVideoAvailabilityChanged.Raise(true);
  sdk.RewardedVideoAvailabilityChanged.Raise(false);
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"available", "available", "not available"}));
}

TEST_F(AdvertisingTest, InterstitialAndBannerNotificationsBecomeEvents) {
  Advertising::InterstitialAdOpened.Join(this, [this] { log.push_back("opened"); });
  Advertising::InterstitialAdClosed.Join(this, [this] { log.push_back("closed"); });
  Advertising::BannerPresented.Join(this, [this] { log.push_back("banner"); });
  sdk.InterstitialAdOpened.Raise();
  sdk.InterstitialAdClosed.Raise();
  sdk.BannerAdPresented.Raise();
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"opened", "closed", "banner"}));
}

TEST_F(AdvertisingTest, AnInterstitialThatIsNotReadyIsLoadedInstead) {
  ads->ShowInterstitial();
  EXPECT_EQ(sdk.interstitialShows, 0);
  EXPECT_EQ(sdk.interstitialLoads, 1);
  sdk.interstitialReady = true;  // the load completed
  ads->ShowInterstitial();
  EXPECT_EQ(sdk.interstitialShows, 1);
  EXPECT_EQ(sdk.interstitialLoads, 1);
}

TEST_F(AdvertisingTest, ASecondModuleDestroysItselfAndTakesNoTurn) {
  engine::Ref<Advertising> second = AddModule("Second");
  sdk.RewardedVideoAvailabilityChanged.Raise(true);
  sdk.RewardedVideoAvailabilityChanged.Raise(false);
  Frame();  // the second starts in this frame and must not dispatch as well
  EXPECT_EQ(log, (std::vector<std::string>{"available"}));
  EXPECT_FALSE(second) << "the duplicate's object is destroyed";
  EXPECT_EQ(Advertising::Instance(), ads);
  EXPECT_EQ(sdk.inits, 1);
  Frame();
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(AdvertisingTest, TheModuleSurvivesSceneLoadsAndForwardsPause) {
  EXPECT_EQ(ads->gameObject()->scene()->name(), "DontDestroyOnLoad");
  engine::ApplicationPause::Set(true);
  engine::ApplicationPause::Set(false);
  EXPECT_EQ(sdk.pauses, (std::vector<bool>{true, false}));
}

TEST_F(AdvertisingTest, DestroyedModuleLeavesTheNetwork) {
  EXPECT_EQ(sdk.InterstitialAdOpened.Count(), 1);
  engine::Object::Destroy(ads->gameObject());
  Frame();
  EXPECT_EQ(sdk.InterstitialAdOpened.Count(), 0);
  EXPECT_EQ(sdk.RewardedVideoAdRewarded.Count(), 0);
}

// The network's thread feeds while the main thread dispatches: every notification arrives
// once, in order.
TEST_F(AdvertisingTest, NotificationsFromAnotherThreadAreNeitherLostNorDuplicated) {
  constexpr int kCount = 100000;
  std::vector<bool> seen;
  seen.reserve(kCount);
  Advertising::RewardedVideoAvailabilityChanged.Clear();
  Advertising::RewardedVideoAvailabilityChanged.Join(this,
                                                     [&seen](const bool& a) { seen.push_back(a); });
  std::thread network([this] {
    for (int i = 0; i < kCount; ++i) sdk.RewardedVideoAvailabilityChanged.Raise(i % 3 == 0);
  });
  int frames = 0;
  while (seen.size() < static_cast<size_t>(kCount) && frames < 4 * kCount) {
    ads->Update();
    ++frames;
  }
  network.join();
  for (int left = 4 * kCount; left > 0 && Advertising::Pending() > 0; --left) ads->Update();
  ASSERT_EQ(seen.size(), static_cast<size_t>(kCount));
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(seen[static_cast<size_t>(i)], i % 3 == 0) << i;
}

}  // namespace
