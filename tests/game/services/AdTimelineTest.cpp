#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sdk/RecordingServiceA.h"
#include "engine/sdk/RecordingServiceM.h"
#include "engine/sdk/SimulatedAdClock.h"
#include "engine/sdk/SimulatedAdSdk.h"
#include "game/services/Advertising.h"
#include "game/services/AdvertisingAdapter.h"
#include "game/services/AnalyticsAdapter.h"
#include "support/TestWorld.h"

using Modules::Advertising::Advertising;

namespace {

using Timeline = std::vector<std::string>;

// Asks for an interstitial every frame and for a video every second (refused while an
// interstitial is up), and closes each ad once it can. A slow player's frame goes on for a while
// after it called the network, which gives the network's thread every chance to be quicker
// than the rest of the frame.
class AdPlayer : public engine::Component {
 public:
  engine::sdk::SimulatedAdSdk* network = nullptr;
  Timeline* timeline = nullptr;
  bool slow = false;

  void Update() override {
    const int shown = network->interstitialsShown() + network->rewardedShown();
    bool called = network->Overlay().closable && network->Close();
    AdvertisingAdapter::ShowInterstitial(AnalyticsAdapter::AdPlacement::StageComplete);
    Advertising* ads = Advertising::Instance();
    if (engine::Time::frameCount % 60 == 0 && ads->IsRewardedVideoAvailable()) {
      Timeline* out = timeline;
      ads->ShowRewardedVideo(
          [out] { out->push_back(std::to_string(engine::Time::frameCount) + " reward callback"); });
      called = true;
    }
    called = called || network->interstitialsShown() + network->rewardedShown() != shown;
    if (slow && called) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
};

class AdTimelineTest : public TestWorld {
 protected:
  // Ten seconds of play: every event of the ad module and every analytics event, by frame.
  Timeline Play(bool slow) {
    ResetAll();
    Timeline timeline;
    engine::sdk::SimulatedAdSdk network(engine::sdk::AdNetworkMode::Fast,
                                        engine::sdk::SimulatedAdSdk::ClockSource::Driven);
    engine::sdk::SimulatedAdClock clock(network);
    engine::Application::Get().AddSystem(&clock);
    engine::sdk::RecordingServiceM serviceM;
    engine::sdk::RecordingServiceA serviceA;
    engine::sdk::AdSdk::SetInstance(&network);
    engine::sdk::ServiceM::SetInstance(&serviceM);
    engine::sdk::ServiceA::SetInstance(&serviceA);
    PlayerInfoPrefs::LevelComplete().SetValue(1);

    auto note = [&timeline](const std::string& what) {
      timeline.push_back(std::to_string(engine::Time::frameCount) + " " + what);
    };
    Advertising::InterstitialAdOpened.Join(this, [note] { note("interstitial opened"); });
    Advertising::InterstitialAdClosed.Join(this, [note] { note("interstitial closed"); });
    Advertising::RewardedVideoAdReward.Join(this, [note] { note("reward"); });
    Advertising::RewardedVideoAvailabilityChanged.Join(
        this, [note](const bool& a) { note(a ? "available" : "not available"); });
    AnalyticsAdapter::EventSent.Join(this, [note](const std::string& name) { note(name); });

    // The player first, so that its calls come before the module's turn in the same frame.
    auto* player = engine::GameObject::Create("Player")->AddComponent<AdPlayer>();
    player->network = &network;
    player->timeline = &timeline;
    player->slow = slow;
    engine::GameObject::Create("Ads")->AddComponent<Advertising>()->_adSdkAppKeyAndroid = "key";
    engine::GameObject::Create("Adapter")
        ->AddComponent<AdvertisingAdapter>()
        ->_interstitialCooldown = 0.5f;
    engine::Application::Get().RunSeconds(10.0f);

    // The module leaves the network's notifications while both are still there.
    ResetAll();
    engine::sdk::AdSdk::SetInstance(nullptr);
    engine::sdk::ServiceM::SetInstance(nullptr);
    engine::sdk::ServiceA::SetInstance(nullptr);
    return timeline;
  }

  static int Count(const Timeline& timeline, const std::string& what) {
    const std::string suffix = " " + what;
    int n = 0;
    for (const std::string& line : timeline)
      n += line.size() > suffix.size() &&
           line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0;
    return n;
  }
};

// Two runs that differ only in how long their frames take hear every notification in the same
// frame, so whatever follows from them (cooldowns, rewards, analytics) happens frame for frame
// alike.
TEST_F(AdTimelineTest, TwoRunsHearTheNetworkInTheSameFramesHoweverLongTheFramesTake) {
  Timeline quick = Play(false);
  Timeline slow = Play(true);
  EXPECT_GE(Count(quick, "interstitial opened"), 3);
  EXPECT_GE(Count(quick, "reward callback"), 2);
  EXPECT_GE(Count(quick, "Show Ads"), 5);
  EXPECT_EQ(quick, slow);
}

}  // namespace
