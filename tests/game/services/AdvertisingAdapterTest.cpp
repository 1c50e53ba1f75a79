#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sdk/FakeAdSdk.h"
#include "engine/sdk/RecordingServiceA.h"
#include "engine/sdk/RecordingServiceM.h"
#include "engine/ui/Text.h"
#include "game/levels/GameLevel.h"
#include "game/services/Advertising.h"
#include "game/services/AdvertisingAdapter.h"
#include "game/services/InterstitialCooldownCounter.h"
#include "game/services/ShowInterstitialButton.h"
#include "support/TestWorld.h"

using Modules::Advertising::Advertising;
using Placement = AnalyticsAdapter::AdPlacement;

namespace {

constexpr float kCooldown = 10.0f;

class AdvertisingAdapterTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::sdk::AdSdk::SetInstance(&sdk);
    engine::sdk::ServiceM::SetInstance(&serviceM);
    engine::sdk::ServiceA::SetInstance(&serviceA);
    engine::GameObject::Create("Ads")->AddComponent<Advertising>();
    adapter = engine::GameObject::Create("Adapter")->AddComponent<AdvertisingAdapter>();
    adapter->_interstitialCooldown = kCooldown;
    Frames(3);  // first frame, then the banner, then the first interstitial
    startTime = engine::Time::time;
  }
  void TearDown() override {
    TestWorld::TearDown();
    engine::sdk::AdSdk::SetInstance(nullptr);
    engine::sdk::ServiceM::SetInstance(nullptr);
    engine::sdk::ServiceA::SetInstance(nullptr);
  }

  // The "place" of every "Show Ads" event service M received.
  std::vector<std::string> AdPlaces() const {
    std::vector<std::string> out;
    for (const auto& call : serviceM.Events()) {
      if (call.name != "Show Ads") continue;
      EXPECT_EQ(std::get<std::string>(call.properties->at(0).second), "Interstitial");
      out.push_back(std::get<std::string>(call.properties->at(1).second));
    }
    return out;
  }
  static void CooldownOver() { engine::Application::Get().RunSeconds(kCooldown + 0.5f); }
  static std::shared_ptr<GameLevel> Level(int number) {
    return std::make_shared<GameLevel>(number, false);
  }

  engine::sdk::FakeAdSdk sdk;
  engine::sdk::RecordingServiceM serviceM;
  engine::sdk::RecordingServiceA serviceA;
  AdvertisingAdapter* adapter = nullptr;
  float startTime = 0.0f;
};

TEST_F(AdvertisingAdapterTest, StartsTheCooldownAndLoadsTheBannerAndAnInterstitial) {
  EXPECT_EQ(sdk.bannerLoads, 1);
  EXPECT_EQ(sdk.bannerPosition, engine::sdk::BannerPosition::Bottom);
  EXPECT_EQ(sdk.interstitialLoads, 1);
  EXPECT_GT(AdvertisingAdapter::InterstitialAllowTime(), startTime);
  EXPECT_LE(AdvertisingAdapter::InterstitialAllowTime(), startTime + kCooldown);
}

TEST_F(AdvertisingAdapterTest, ARequestPassesOnlyAfterTheCooldownAndTheFirstLevel) {
  sdk.interstitialReady = true;
  struct Case {
    const char* what;
    int levelsComplete;
    bool cooldownOver;
    bool shown;
  };
  const Case cases[] = {
      {"cooldown running", 3, false, false},
      {"no level completed yet", 0, true, false},
      {"both checks pass", 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    serviceM.calls.clear();
    sdk.interstitialShows = 0;
    adapter->ResetInterstitialTimer();
    PlayerInfoPrefs::LevelComplete().SetValue(c.levelsComplete);
    if (c.cooldownOver) CooldownOver();
    AdvertisingAdapter::ShowInterstitial(Placement::WinNextLevel);
    EXPECT_EQ(sdk.interstitialShows, c.shown ? 1 : 0);
    EXPECT_EQ(AdPlaces(),
              c.shown ? std::vector<std::string>{"WinNextLevel"} : std::vector<std::string>{});
  }
}

TEST_F(AdvertisingAdapterTest, WithNothingLoadedTheRequestIsReportedAndStartsALoad) {
  PlayerInfoPrefs::LevelComplete().SetValue(2);
  CooldownOver();
  AdvertisingAdapter::ShowInterstitial(Placement::BackToHome);
  EXPECT_EQ(sdk.interstitialShows, 0);
  EXPECT_EQ(sdk.interstitialLoads, 2);
  EXPECT_EQ(AdPlaces(), std::vector<std::string>{"BackToHome"});
}

TEST_F(AdvertisingAdapterTest, TheFirstLevelsCompletionRestartsTheCooldownInstead) {
  sdk.interstitialReady = true;
  PlayerInfoPrefs::LevelComplete().SetValue(1);
  CooldownOver();
  float before = AdvertisingAdapter::InterstitialAllowTime();
  GameEvents::LevelComplete.Raise(Level(1));
  EXPECT_EQ(AdvertisingAdapter::InterstitialAllowTime(), engine::Time::time + kCooldown);
  EXPECT_GT(AdvertisingAdapter::InterstitialAllowTime(), before);
  EXPECT_EQ(sdk.interstitialShows, 0);
  EXPECT_TRUE(AdPlaces().empty());
}

TEST_F(AdvertisingAdapterTest, TheLastStageOfALaterLevelMakesTwoRequestsThatBothPass) {
  sdk.interstitialReady = true;
  PlayerInfoPrefs::LevelComplete().SetValue(4);
  CooldownOver();
  GameEvents::LocationComplete.Raise(nullptr);
  GameEvents::LevelComplete.Raise(Level(5));
  EXPECT_EQ(AdPlaces(), (std::vector<std::string>{"StageComplete", "LevelComplete"}));
  EXPECT_EQ(sdk.interstitialShows, 1);
  EXPECT_EQ(sdk.interstitialLoads, 2) << "the second request finds none ready and loads one";
}

TEST_F(AdvertisingAdapterTest, EveryAdvertisementRestartsTheCooldown) {
  PlayerInfoPrefs::LevelComplete().SetValue(1);
  sdk.interstitialReady = true;
  for (auto notify : {+[](engine::sdk::FakeAdSdk& s) { s.InterstitialAdOpened.Raise(); },
                      +[](engine::sdk::FakeAdSdk& s) { s.InterstitialAdClosed.Raise(); },
                      +[](engine::sdk::FakeAdSdk& s) { s.RewardedVideoAdRewarded.Raise({}); }}) {
    CooldownOver();
    notify(sdk);
    Frame();
    EXPECT_EQ(AdvertisingAdapter::InterstitialAllowTime(), engine::Time::time + kCooldown);
    AdvertisingAdapter::ShowInterstitial(Placement::WinNextLevel);
    EXPECT_EQ(sdk.interstitialShows, 0);
  }
}

TEST_F(AdvertisingAdapterTest, TheButtonRequestsWithItsPlacement) {
  auto* button = engine::GameObject::Create("Button")->AddComponent<ShowInterstitialButton>();
  button->_adPlacement = Placement::DefeatReplay;
  PlayerInfoPrefs::LevelComplete().SetValue(1);
  CooldownOver();
  button->OnClick();
  EXPECT_EQ(AdPlaces(), std::vector<std::string>{"DefeatReplay"});
}

TEST(InterstitialCooldownCounterLabel, TwoDigitsAndOneDecimalWhileRunningElse00) {
  struct Case {
    float remaining;
    const char* separator;
    const char* shown;
  };
  const Case cases[] = {{7.24f, ".", "07.2"}, {12.06f, ".", "12.1"}, {7.24f, ",", "07,2"},
                        {0.04f, ".", "00.0"}, {0.0f, ".", "00"},     {-3.0f, ".", "00"}};
  for (const Case& c : cases) {
    engine::Culture culture;
    culture.decimalSeparator = c.separator;
    engine::Culture::SetCurrent(culture);
    EXPECT_EQ(InterstitialCooldownCounter::Label(c.remaining), c.shown) << c.remaining;
  }
  engine::Culture::SetCurrent(engine::Culture::Invariant());
}

class InterstitialCooldownCounterTest : public TestWorld {};

TEST_F(InterstitialCooldownCounterTest, ShowsTheCooldownInItsColoursAndStopsWhenDisabled) {
  engine::GameObject* go = engine::GameObject::CreateInactive("Counter");
  auto* text = go->AddComponent<engine::Text>();
  auto* counter = go->AddComponent<InterstitialCooldownCounter>();
  counter->_textCounter = text;
  counter->_updateEvery = 0.5f;
  counter->_colorAllowed = engine::Color::green();
  counter->_colorRestricted = engine::Color::red();
  go->SetActive(true);
  // Before any adapter has started, the allow time is 0: allowed.
  EXPECT_EQ(text->text, "00");
  EXPECT_EQ(text->color, engine::Color::green());

  auto* adapter = engine::GameObject::Create("Adapter")->AddComponent<AdvertisingAdapter>();
  adapter->_interstitialCooldown = 5.0f;
  Frame();
  engine::Application::Get().RunSeconds(0.6f);
  EXPECT_EQ(text->text.size(), 4u) << text->text;
  EXPECT_EQ(text->text.substr(0, 2), "04");
  EXPECT_EQ(text->color, engine::Color::red());

  go->SetActive(false);
  text->text = "held";
  engine::Application::Get().RunSeconds(1.0f);
  EXPECT_EQ(text->text, "held");
  go->SetActive(true);
  EXPECT_NE(text->text, "held");
  engine::Application::Get().RunSeconds(5.0f);
  EXPECT_EQ(text->text, "00");
  EXPECT_EQ(text->color, engine::Color::green());
}

}  // namespace
