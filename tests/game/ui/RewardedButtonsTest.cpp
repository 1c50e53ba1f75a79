/*
 * Drives the rewarded-video buttons of the win and defeat screens from the click to the credited
 * stars, with a fake ad SDK in place of the network. A click asks for a video and reports the
 * request whether or not a video is available; the reward is raised by hand and takes effect only
 * once frames have run. One gift, its open button and its multiplier button are wired afresh for
 * each test. Stars are read back from the stored preferences, so the saved amount is checked as
 * well as the label.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/sdk/FakeAdSdk.h"
#include "engine/sdk/RecordingServiceA.h"
#include "engine/sdk/RecordingServiceM.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/sequences/SetActiveObject.h"
#include "game/services/Advertising.h"
#include "game/ui/DefeatScreenContinue.h"
#include "game/ui/WinScreenGiftComponent.h"
#include "game/ui/WinScreenOpenGiftButton.h"
#include "game/ui/WinScreenX2Button.h"
#include "support/RewardedVideos.h"
#include "support/TestWorld.h"

using namespace Quillmoor;
using Modules::Advertising::Advertising;

namespace {

// The win screen's gift and the defeat screen's continue, with a fake ad network behind the
// ad module and a recording analytics service.
class RewardedButtonsTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    videos.SetUp();
    sdk.rewardedAvailable = false;  // each test says when a video is there

    gift = engine::GameObject::Create("Gift")->AddComponent<WinScreenGiftComponent>();
    openButton = Child("OpenGift");
    // The open list gets a single step. Its _setActive is left at the default, and the first test
    // relies on that default switching the button off.
    auto hide = std::make_unique<SetActiveObject>();
    hide->_objects = {openButton};
    gift->_openGiftSequences.push_back(std::move(hide));
    starsText = Child("Stars")->AddComponent<engine::Text>();
    starsText->text = "+0";
    engine::GameObject* x2Object = Child("X2");
    // Starts hidden because the gift's reward switches it on; its active flag is how a test tells
    // that the reward has arrived.
    x2Object->SetActive(false);
    x2 = x2Object->AddComponent<WinScreenX2Button>();
    x2->_x2button = x2Object;
    x2->_starsText = starsText;
    x2->_starsMultipleText = Child("Amount")->AddComponent<engine::Text>();
    // Draws are multiples of ten from 20 up to but not including 60, so 20, 30, 40 or 50, and the
    // fivefold offer lies between 100 and 250.
    x2->_minRange = 20;
    x2->_maxRange = 60;
    open = openButton->AddComponent<WinScreenOpenGiftButton>();
    open->_giftComponent = gift;
    open->_winScreenX2Button = x2;
  }
  void TearDown() override {
    TestWorld::TearDown();
    videos.TearDown();
  }

  engine::GameObject* Child(const char* name) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetParent(gift->transform(), false);
    return go;
  }
  // The network rewards the video on screen; the module hands it on a frame later.
  void EarnReward() {
    sdk.RewardedVideoAdRewarded.Raise({});
    Frames(2);
  }
  // The "place" of every rewarded request reported.
  std::vector<std::string> Requests() const {
    // Only events with this name and with properties count, so other analytics calls do not
    // disturb the comparison. std::get throws if a place is not a string, which fails the test.
    std::vector<std::string> places;
    for (const auto& call : m.Events())
      if (call.name == "Show Ads" && call.properties)
        for (const auto& [key, value] : *call.properties)
          if (key == "place") places.push_back(std::get<std::string>(value));
    return places;
  }
  static int32_t Stars() { return PlayerInfoPrefs::Stars().Value(); }

  RewardedVideos videos;
  // sdk and m refer into videos, so videos has to stay declared above them: members are
  // initialised in declaration order.
  engine::sdk::FakeAdSdk& sdk = videos.sdk;
  engine::sdk::RecordingServiceM& m = videos.m;
  WinScreenGiftComponent* gift = nullptr;
  engine::GameObject* openButton = nullptr;
  engine::Text* starsText = nullptr;
  WinScreenX2Button* x2 = nullptr;
  WinScreenOpenGiftButton* open = nullptr;
};

TEST_F(RewardedButtonsTest, AVideoOpensTheGiftAndASecondOneBringsFiveTimesItInAll) {
  sdk.rewardedAvailable = true;
  open->Click();
  EXPECT_EQ(sdk.rewardedShows, 1);
  EXPECT_EQ(Requests(), std::vector<std::string>{"WinOpenGift"});
  // More frames than EarnReward runs, so a gift that opened without the reward event would show by
  // now.
  Frames(5);
  EXPECT_FALSE(x2->gameObject()->activeSelf()) << "nothing before the reward";
  EXPECT_EQ(Stars(), 0);

  EarnReward();
  ASSERT_TRUE(x2->gameObject()->activeSelf());
  EXPECT_FALSE(openButton->activeSelf()) << "the open list hides the button";
  // The draw is random, so it is read back and the rest is stated relative to it: a draw of 30
  // credits 30 and offers 150.
  int32_t drawn = x2->_stars;
  EXPECT_EQ(Stars(), drawn) << "credited as it opens";
  EXPECT_EQ(starsText->text, "+" + std::to_string(drawn));
  EXPECT_EQ(x2->_starsMultipleText->text, std::to_string(drawn * 5));

  x2->OnClick();
  EXPECT_EQ(Requests(), (std::vector<std::string>{"WinOpenGift", "WinX2"}));
  EarnReward();
  // The second video adds only the missing four shares. With a draw of 30, the 30 already credited
  // plus 120 make 150, not 180.
  EXPECT_EQ(Stars(), drawn * 5);
  EXPECT_FALSE(x2->gameObject()->activeSelf());
  EXPECT_EQ(starsText->text, "+" + std::to_string(drawn * 5));
}

TEST_F(RewardedButtonsTest, GiftsAreMultiplesOfTenFromTheLowerBoundBelowTheUpperOne) {
  std::set<int32_t> seen;
  int32_t credited = 0;
  // Init draws and credits in one go, hence the running total. With four equally likely values,
  // 400 draws all but surely meet each of them.
  for (int i = 0; i < 400; ++i) {
    x2->Init();
    seen.insert(x2->_stars);
    credited += x2->_stars;
  }
  EXPECT_EQ(seen, (std::set<int32_t>{20, 30, 40, 50}));
  EXPECT_EQ(Stars(), credited);
}

TEST_F(RewardedButtonsTest, WithoutAVideoNothingChangesButEveryRequestIsReported) {
  int continued = 0;
  GameEvents::LocationContinued.Join(this, [&](GameLocation* const&) { ++continued; });
  auto* cont = engine::GameObject::Create("Continue")->AddComponent<DefeatScreenContinue>();
  // Init credits a draw at once, so text and stars are noted after it and the checks below compare
  // with those, not with zero.
  x2->gameObject()->SetActive(true);
  x2->Init();
  std::string text = starsText->text;
  int32_t stars = Stars();

  engine::LogCapture log;
  open->Click();
  x2->OnClick();
  cont->OnClick();
  EarnReward();  // a stray reward runs nothing of these requests
  EXPECT_EQ(Requests(), (std::vector<std::string>{"WinOpenGift", "WinX2", "DefeatContinue"}));
  EXPECT_TRUE(log.Contains("Rewarded video not available"));
  EXPECT_EQ(sdk.rewardedShows, 0);
  EXPECT_EQ(Stars(), stars);
  EXPECT_EQ(starsText->text, text);
  EXPECT_TRUE(openButton->activeSelf());
  EXPECT_TRUE(x2->gameObject()->activeSelf());
  EXPECT_EQ(continued, 0);
}

TEST_F(RewardedButtonsTest, AContinueVideoThatEndsLateStillContinuesTheStage) {
  int continued = 0;
  GameEvents::LocationContinued.Join(this, [&](GameLocation* const&) { ++continued; });
  sdk.rewardedAvailable = true;
  engine::GameObject::Create("Continue")->AddComponent<DefeatScreenContinue>()->OnClick();
  EXPECT_EQ(Requests(), std::vector<std::string>{"DefeatContinue"});
  // 480 frames, eight seconds at 60 frames a second, during which the continue has to wait for its
  // reward.
  Frames(60 * 8);  // long after the countdown
  EXPECT_EQ(continued, 0);
  EarnReward();
  EXPECT_EQ(continued, 1);
}

}  // namespace
