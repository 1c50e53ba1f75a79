#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loop/ApplicationPause.h"
#include "engine/sdk/RecordingServiceA.h"
#include "engine/sdk/RecordingServiceM.h"
#include "game/gameplay/GameLocation.h"
#include "game/levels/GameLevel.h"
#include "game/services/Advertising.h"
#include "game/services/AnalyticsAdapter.h"
#include "game/services/ServiceAController.h"
#include "support/TestWorld.h"

using engine::sdk::AnalyticsEnum;
using engine::sdk::AnalyticsProperties;
using engine::sdk::AnalyticsValue;
using CallA = engine::sdk::RecordingServiceA::Call;
using Placement = AnalyticsAdapter::AdPlacement;

namespace {

class AnalyticsAdapterTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::sdk::ServiceM::SetInstance(&m);
    engine::sdk::ServiceA::SetInstance(&a);
  }
  void TearDown() override {
    TestWorld::TearDown();
    engine::sdk::ServiceM::SetInstance(nullptr);
    engine::sdk::ServiceA::SetInstance(nullptr);
  }

  void StartAdapter(int gameplayMode = 1) {
    PlayerInfoPrefs::LimitedLaunchesMode().SetValue(gameplayMode);
    engine::GameObject::Create("Analytics")->AddComponent<AnalyticsAdapter>();
    Frames(2);
    m.calls.clear();
    a.calls.clear();
  }
  // An instantiated location as the loader names it; it need not play.
  static GameLocation* Location(const std::string& templateName) {
    return engine::GameObject::CreateInactive(templateName + "(Clone)")
        ->AddComponent<GameLocation>();
  }
  static std::vector<std::string> Names(
      const std::vector<engine::sdk::RecordingServiceM::Call>& c) {
    std::vector<std::string> out;
    for (const auto& call : c) out.push_back(call.name);
    return out;
  }
  std::vector<std::string> EventsA() const {
    std::vector<std::string> out;
    for (const auto& call : a.Of(CallA::Kind::Event)) out.push_back(call.name);
    return out;
  }

  engine::sdk::RecordingServiceM m;
  engine::sdk::RecordingServiceA a;
};

TEST_F(AnalyticsAdapterTest, StartupPropertiesWaitForTheGameplayType) {
  PlayerInfoPrefs::LevelComplete().SetValue(7);
  PlayerInfoPrefs::VibrationSetting().SetValue(1);
  engine::GameObject::Create("Analytics")->AddComponent<AnalyticsAdapter>();
  Frames(5);
  // "Start App" and the listening begin at once.
  EXPECT_EQ(Names(m.Events()), std::vector<std::string>{"Start App"});
  EXPECT_EQ(EventsA(), std::vector<std::string>{"Start App"});
  EXPECT_FALSE(m.Events()[0].properties.has_value());
  EXPECT_TRUE(a.Of(CallA::Kind::UserProperty).empty());
  GameLocation* location = Location("rows");
  GameEvents::LocationStarted.Raise(location);
  GameEvents::HoleLaunched.Raise();
  GameEvents::LocationFailed.Raise(location);
  EXPECT_EQ(Names(m.Events()).back(), "Fail Stage");

  PlayerInfoPrefs::LimitedLaunchesMode().SetValue(2);
  Frame();
  auto props = a.Of(CallA::Kind::UserProperty);
  ASSERT_EQ(props.size(), 3u);
  EXPECT_EQ(props[0].name, "Gameplay Type");
  EXPECT_EQ(*props[0].value, AnalyticsValue(std::string("5 attempts")));
  EXPECT_EQ(props[1].name, "Vibro");
  EXPECT_EQ(*props[1].value, AnalyticsValue(true));
  EXPECT_EQ(props[2].name, "Completed Level");
  EXPECT_EQ(*props[2].value, AnalyticsValue(7));
  // Service M hears all three in one profile report.
  ASSERT_EQ(m.calls.back().kind, engine::sdk::RecordingServiceM::Call::Kind::Profile);
  EXPECT_EQ(*m.calls.back().properties,
            (AnalyticsProperties{{"Gameplay Type", std::string("5 attempts")},
                                 {"Vibro", true},
                                 {"Completed Level", 7.0}}));
  int profiles = 0;
  for (const auto& c : m.calls) profiles += c.kind == decltype(c.kind)::Profile;
  EXPECT_EQ(profiles, 1);
}

TEST_F(AnalyticsAdapterTest, TheGameplayTypeIsTheModeInForce) {
  struct Case {
    int stored;
    std::optional<bool> forced;
    const char* expected;
  };
  const Case cases[] = {
      {1, std::nullopt, "endless attempts"},
      {2, std::nullopt, "5 attempts"},
      {1, true, "5 attempts"},
      {2, false, "endless attempts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) +
                 (c.forced ? (*c.forced ? " forced limited" : " forced unlimited") : ""));
    TearDown();
    SetUp();
    PlayerInfoPrefs::ForceLimitedLaunches(c.forced);
    StartAdapter(0);
    PlayerInfoPrefs::LimitedLaunchesMode().SetValue(c.stored);
    Frame();
    auto props = a.Of(CallA::Kind::UserProperty);
    ASSERT_FALSE(props.empty());
    EXPECT_EQ(props[0].name, "Gameplay Type");
    EXPECT_EQ(*props[0].value, AnalyticsValue(std::string(c.expected)));
  }
}

TEST_F(AnalyticsAdapterTest, LevelsAreReportedWithTheirNumberAndBonusLevelsWithTheirStages) {
  StartAdapter();
  auto bonus = std::make_shared<GameLevel>(6, true);
  for (const char* name : {"bonus_balls", "bonus_field", "ring"})
    bonus->Locations.emplace_back(0, Location(name));
  GameEvents::LevelComplete.Raise(std::make_shared<GameLevel>(5, false));
  GameEvents::LevelComplete.Raise(bonus);

  auto events = m.Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "Complete Level");
  EXPECT_EQ(*events[0].properties, (AnalyticsProperties{{"count", 5}}));
  EXPECT_EQ(events[1].name, "Complete Bonus Level");
  EXPECT_EQ(
      *events[1].properties,
      (AnalyticsProperties{{"name", std::string("bonus_balls(Clone)bonus_field(Clone)ring(Clone)")},
                           {"count", 6}}));
  EXPECT_EQ(EventsA(), (std::vector<std::string>{"Complete Level", "Complete Bonus Level"}));
}

TEST_F(AnalyticsAdapterTest, AttemptsCountFromTheStageStartAcrossAContinue) {
  StartAdapter();
  GameLocation* location = Location("pyramid");
  GameEvents::LocationStarted.Raise(location);
  for (int i = 0; i < 4; ++i) GameEvents::HoleLaunched.Raise();
  GameEvents::LocationFailed.Raise(location);
  GameEvents::LocationContinued.Raise(location);
  for (int i = 0; i < 2; ++i) GameEvents::HoleLaunched.Raise();
  GameEvents::LocationComplete.Raise(location);
  // A restart counts from zero again; so does the stage after a completion.
  GameEvents::LocationStarted.Raise(location);
  GameEvents::HoleLaunched.Raise();
  GameEvents::LocationFailed.Raise(location);
  GameEvents::LocationComplete.Raise(location);
  GameEvents::LocationComplete.Raise(location);

  auto events = m.Events();
  ASSERT_EQ(events.size(), 5u);
  const std::string name = "pyramid(Clone)";
  const AnalyticsProperties expected[] = {{{"name", name}, {"number of attempts", 4}},
                                          {{"name", name}, {"number of attempts", 6}},
                                          {{"name", name}, {"number of attempts", 1}},
                                          {{"name", name}, {"number of attempts", 1}},
                                          {{"name", name}, {"number of attempts", 0}}};
  const char* names[] = {"Fail Stage", "Complete Stage", "Fail Stage", "Complete Stage",
                         "Complete Stage"};
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].name, names[i]) << i;
    EXPECT_EQ(*events[i].properties, expected[i]) << i;
  }
  // "Complete Stage" never reaches service A.
  EXPECT_EQ(EventsA(), (std::vector<std::string>{"Fail Stage", "Fail Stage"}));
}

TEST_F(AnalyticsAdapterTest, VibrationChangesAreSentThenSetAndReported) {
  PlayerInfoPrefs::VibrationSetting().SetValue(1);
  StartAdapter();
  PlayerInfoPrefs::VibrationSetting().SetValue(0);
  PlayerInfoPrefs::VibrationSetting().SetValue(0);  // no change, nothing sent
  ASSERT_EQ(m.calls.size(), 2u);
  EXPECT_EQ(m.calls[0].name, "Vibro");
  EXPECT_EQ(*m.calls[0].properties, (AnalyticsProperties{{"set", std::string("off")}}));
  EXPECT_EQ(m.calls[1].kind, engine::sdk::RecordingServiceM::Call::Kind::Profile);
  EXPECT_EQ(*m.calls[1].properties,
            (AnalyticsProperties{{"Gameplay Type", std::string("endless attempts")},
                                 {"Vibro", false},
                                 {"Completed Level", 0.0}}));
  ASSERT_EQ(a.calls.size(), 2u);
  EXPECT_EQ(a.calls[0].name, "Vibro");
  EXPECT_EQ(a.calls[0].kind, CallA::Kind::Event);
  EXPECT_EQ(a.calls[1].kind, CallA::Kind::UserProperty);
  EXPECT_EQ(*a.calls[1].value, AnalyticsValue(false));

  // Any non-zero setting is "on"; the property is true only for 1.
  PlayerInfoPrefs::VibrationSetting().SetValue(3);
  EXPECT_EQ(*m.Events().back().properties, (AnalyticsProperties{{"set", std::string("on")}}));
  EXPECT_EQ(*a.calls.back().value, AnalyticsValue(false));
}

TEST_F(AnalyticsAdapterTest, CompletedLevelFollowsTheStoredValue) {
  StartAdapter();
  PlayerInfoPrefs::LevelComplete().Add(1);
  ASSERT_EQ(a.calls.size(), 1u);
  EXPECT_EQ(a.calls[0].name, "Completed Level");
  EXPECT_EQ(*a.calls[0].value, AnalyticsValue(1));
  EXPECT_EQ(m.calls.back().kind, engine::sdk::RecordingServiceM::Call::Kind::Profile);
}

TEST_F(AnalyticsAdapterTest, AdRequestsAndTheBannerAreShowAdsEvents) {
  StartAdapter();
  AnalyticsAdapter::LogEventRewardedShowed(Placement::ShopUnlockSkin);
  AnalyticsAdapter::LogEventInterstitialShowed(Placement::StageComplete);
  Modules::Advertising::Advertising::BannerPresented.Raise();
  auto events = m.Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(*events[0].properties, (AnalyticsProperties{{"type", std::string("Rewarded")},
                                                        {"place", std::string("ShopUnlockSkin")}}));
  EXPECT_EQ(*events[1].properties, (AnalyticsProperties{{"type", std::string("Interstitial")},
                                                        {"place", std::string("StageComplete")}}));
  EXPECT_EQ(*events[2].properties, (AnalyticsProperties{{"type", std::string("Banner")},
                                                        {"place", AnalyticsEnum{14, "Start"}}}));
  EXPECT_EQ(EventsA(), (std::vector<std::string>(3, "Show Ads")));
}

TEST_F(AnalyticsAdapterTest, GoingToTheBackgroundIsCloseApp) {
  StartAdapter();
  engine::ApplicationPause::Set(true);
  EXPECT_EQ(Names(m.Events()), std::vector<std::string>{"Close App"}) << "sent on the way out";
  EXPECT_EQ(EventsA(), std::vector<std::string>{"Close App"});
  engine::ApplicationPause::Set(false);
  EXPECT_EQ(Names(m.Events()), std::vector<std::string>{"Close App"}) << "nothing on return";
  EXPECT_EQ(EventsA(), std::vector<std::string>{"Close App"});
}

TEST_F(AnalyticsAdapterTest, ServiceAControllerStartsServiceAWithLoggingAndItsKey) {
  engine::GameObject* go = engine::GameObject::CreateInactive("ServiceA");
  auto* controller = go->AddComponent<ServiceAController>();
  controller->apiKeyAndroid = "key-a";
  controller->apiKeyIos = "key-i";
  go->SetActive(true);
  ASSERT_EQ(a.calls.size(), 2u);
  EXPECT_EQ(a.calls[0].kind, CallA::Kind::Logging);
  EXPECT_EQ(*a.calls[0].value, AnalyticsValue(true));
  EXPECT_EQ(a.calls[1].kind, CallA::Kind::Initialize);
  EXPECT_EQ(a.calls[1].name, "key-a");
}

}  // namespace
