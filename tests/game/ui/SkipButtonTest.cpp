/*
 * Drives the skip button with game events, screen changes and a fake ad SDK, then reads the
 * outcome from its position, its interactable flag and the count of completed stages. The fixture
 * wires the component on an inactive object and activates it with Gameplay already the current
 * screen, so the wait runs from there. Time advances frame by frame, and waits are checked just
 * short of the ten-second delay and just past it. A press only shows the video; the skip follows
 * the reward event, and only if the stage it was pressed for is still in play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sdk/FakeAdSdk.h"
#include "engine/sdk/RecordingServiceA.h"
#include "engine/sdk/RecordingServiceM.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEvents.h"
#include "game/core/ScreensState.h"
#include "game/gameplay/GameLocation.h"
#include "game/levels/GameLevel.h"
#include "game/services/Advertising.h"
#include "game/ui/SkipButton.h"
#include "support/RewardedVideos.h"
#include "support/TestWorld.h"

using namespace Quillmoor;
using Modules::Advertising::Advertising;

namespace {

const engine::Vector2 kClosed{300.0f, -400.0f};
const engine::Vector2 kShown{-30.0f, -400.0f};

class SkipButtonTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    videos.SetUp();
    sdk.rewardedAvailable = false;  // each test says when a video is there
    ScreensState::PushScreen(AppScreen::Gameplay, true, false);

    // Kept inactive until the fields below are filled in, so the component is first enabled with
    // its delay, button and both positions set.
    auto* go = engine::GameObject::CreateInactive("Skip");
    rect = go->AddComponent<engine::RectTransform>();
    button = go->AddComponent<engine::Button>();
    skip = go->AddComponent<SkipButton>();
    skip->_delay = 10.0f;
    skip->_buttonTransform = rect;
    skip->_button = button;
    skip->_positionClosed = kClosed;
    skip->_positionShowed = kShown;
    go->SetActive(true);
  }
  void TearDown() override {
    TestWorld::TearDown();
    videos.TearDown();
  }

  // Runs frames until `seconds` of game time have passed.
  // Runs frames until `seconds` of game time have passed (or, should time stall, as many frames
  // as they take).
  static void Seconds(float seconds) {
    float until = engine::Time::time + seconds;
    // The cap assumes 60 frames a second: 9.5 seconds needs 570 frames, and the 2 spare ones
    // absorb rounding.
    for (int frames = static_cast<int>(seconds * 60.0f) + 2;
         frames > 0 && engine::Time::time < until; --frames)
      Frame();
  }
  // Closed and Shown are both false in the middle of the slide, so a true result also means that
  // the movement has ended.
  bool Closed() const { return (rect->anchoredPosition() - kClosed).magnitude() < 0.01f; }
  bool Shown() const { return (rect->anchoredPosition() - kShown).magnitude() < 0.01f; }

  RewardedVideos videos;
  // These references point into videos, which must therefore stay declared before them.
  engine::sdk::FakeAdSdk& sdk = videos.sdk;
  engine::sdk::RecordingServiceM& m = videos.m;
  engine::RectTransform* rect = nullptr;
  engine::Button* button = nullptr;
  SkipButton* skip = nullptr;
};

TEST_F(SkipButtonTest, TheWaitStartsAgainWithEachStageAndEachReturnToPlay) {
  GameEvents::InvokeLocationStarted(nullptr);
  Seconds(6.0f);
  GameEvents::InvokeLocationStarted(nullptr);  // a stage cleared in 6 seconds
  // By now 15.5 seconds have passed since the first start but only 9.5 since the second, so a wait
  // that carried over would already show the button.
  Seconds(9.5f);
  EXPECT_TRUE(Closed()) << "the first stage's wait does not carry over";
  // At 10.5 seconds the delay is over, and the last half second leaves time for the slide.
  Seconds(1.0f);
  EXPECT_TRUE(Shown());

  ScreensState::PushScreen(AppScreen::LevelFailed, true, false);
  EXPECT_TRUE(Closed()) << "any screen change hides it at once";
  Seconds(20.0f);
  EXPECT_TRUE(Closed());
  // The 20 seconds under the defeat screen count for nothing; the return to Gameplay begins a full
  // new wait.
  ScreensState::PopScreen(true);  // a continue
  Seconds(9.5f);
  EXPECT_TRUE(Closed());
  Seconds(1.0f);
  EXPECT_TRUE(Shown());

  GameEvents::SetCurrentLevel(std::make_shared<GameLevel>(1, false));
  GameEvents::InvokeLevelComplete();
  EXPECT_TRUE(Closed());
}

TEST_F(SkipButtonTest, AStageStartedBehindAnotherScreenArmsNothing) {
  // No stage start is raised here: enabling the button during Gameplay is enough to begin the
  // wait.
  Seconds(10.5f);
  ASSERT_TRUE(Shown());
  ScreensState::PopScreenUntil(AppScreen::Main, true);
  EXPECT_TRUE(Closed());
  GameEvents::InvokeLocationStarted(nullptr);  // the next level, loaded behind the main screen
  EXPECT_TRUE(Closed());
  Seconds(30.0f);
  EXPECT_TRUE(Closed());
}

TEST_F(SkipButtonTest, ItCanBePressedOnlyWhileAVideoIsThereAndItsRewardSkipsTheStage) {
  EXPECT_FALSE(button->interactable());
  Seconds(10.5f);
  EXPECT_TRUE(Shown()) << "it slides in all the same";
  // The event alone enables the button, as sdk.rewardedAvailable is still false; that flag is set
  // further down, before the press.
  sdk.RewardedVideoAvailabilityChanged.Raise(true);
  Frame();
  EXPECT_TRUE(button->interactable());

  int completed = 0;
  GameEvents::LocationComplete.Join(this, [&](GameLocation* const&) { ++completed; });
  sdk.rewardedAvailable = true;
  auto* stage = engine::GameObject::Create("Stage")->AddComponent<GameLocation>();
  GameEvents::SetCurrentLocation(stage);
  button->onClick.Invoke();
  EXPECT_EQ(sdk.rewardedShows, 1);
  ASSERT_EQ(m.Events().size(), 1u);
  EXPECT_EQ(m.Events()[0].name, "Show Ads");
  EXPECT_EQ(completed, 0);
  sdk.RewardedVideoAdRewarded.Raise({});
  Frames(2);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(Closed());

  // The stage ends by itself under the video: the next one is not skipped.
  auto* next = engine::GameObject::Create("Next")->AddComponent<GameLocation>();
  // The press belongs to the stage current at that moment. With another stage in place when the
  // reward arrives, the count stays at 1.
  GameEvents::SetCurrentLocation(stage);
  button->onClick.Invoke();
  GameEvents::SetCurrentLocation(next);
  sdk.RewardedVideoAdRewarded.Raise({});
  Frames(2);
  EXPECT_EQ(completed, 1);

  // It fails under the video, its last launch spent: the defeat screen stays, nothing skipped.
  GameEvents::SetCurrentLocation(stage);
  button->onClick.Invoke();
  // Here the stage is still the current one, so it is the defeat screen on top that stops the
  // skip.
  ScreensState::PushScreen(AppScreen::LevelFailed, true, false);
  sdk.RewardedVideoAdRewarded.Raise({});
  Frames(2);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(ScreensState::ScreenCurrent().Screen, AppScreen::LevelFailed);

  sdk.RewardedVideoAvailabilityChanged.Raise(false);
  Frame();
  EXPECT_FALSE(button->interactable());
}

}  // namespace
