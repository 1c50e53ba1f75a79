#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/core/ScreensState.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"
#include "game/ui/DefeatScreenComponent.h"
#include "game/ui/DefeatScreenReplayButton.h"
#include "game/ui/DefeatTimerComponent.h"
#include "support/TestWorld.h"

using namespace Quillmoor;

namespace {

class DefeatScreenTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    screen = engine::GameObject::CreateInactive("Defeat");
    defeat = screen->AddComponent<DefeatScreenComponent>();
    counter = Child(screen, "Counter");
    counter->SetActive(false);
    timer = counter->AddComponent<DefeatTimerComponent>();
    timer->_counterText = Child(counter, "Number")->AddComponent<engine::Text>();
    timer->_gear = Child(counter, "Gear")->AddComponent<engine::Image>();
    timer->_continueButton = Child(counter, "Continue");
    timer->_continueButton->SetActive(false);
    defeat->_counter = counter;
    defeat->_noThanksButton = Child(screen, "Replay");
    Frame();  // the screen opens inside a frame, with that frame's time step
  }

  static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // The labels shown, one entry per change, until the countdown hides itself.
  std::vector<std::string> Countdown(int limit = 600) {
    std::vector<std::string> labels{timer->_counterText->text};
    for (int i = 0; i < limit && counter->activeSelf(); ++i) {
      Frame();
      if (labels.back() != timer->_counterText->text) labels.push_back(timer->_counterText->text);
    }
    return labels;
  }

  engine::GameObject* screen = nullptr;
  DefeatScreenComponent* defeat = nullptr;
  engine::GameObject* counter = nullptr;
  DefeatTimerComponent* timer = nullptr;
};

using Labels = std::vector<std::string>;

TEST_F(DefeatScreenTest, TheCountdownShowsWholeSecondsLeftAndHidesItselfAtTheEnd) {
  screen->SetActive(true);
  EXPECT_TRUE(timer->_continueButton->activeSelf());
  EXPECT_TRUE(timer->_enumerator.IsRunning());
  EXPECT_EQ(Countdown(), (Labels{"5", "4", "3", "2", "1"}));
  EXPECT_FALSE(counter->activeSelf());
  EXPECT_FLOAT_EQ(timer->_gear->fillAmount(), 0.0f);
  EXPECT_FALSE(timer->_enumerator.IsRunning());
  EXPECT_NEAR(engine::Time::time, 5.0f, 0.05f);
}

TEST_F(DefeatScreenTest, AFractionalLengthRoundsUpToTheNextWholeSecond) {
  timer->_timer = 3.5f;
  screen->SetActive(true);
  // The first step runs as the countdown starts: 3.5 s left shows as 4.
  EXPECT_EQ(Countdown(), (Labels{"4", "3", "2", "1"}));
}

TEST_F(DefeatScreenTest, TheGearEmptiesSmoothly) {
  screen->SetActive(true);
  Frames(150);
  EXPECT_NEAR(timer->_gear->fillAmount(), 0.5f, 0.02f);
}

TEST_F(DefeatScreenTest, ReopeningTheScreenRestartsTheCountdownFromItsFullLength) {
  screen->SetActive(true);
  Frames(200);
  screen->SetActive(false);  // a continue pops the screen
  EXPECT_FALSE(timer->_enumerator.IsRunning());
  Frames(600);
  screen->SetActive(true);
  EXPECT_TRUE(counter->activeSelf());
  EXPECT_EQ(Countdown(), (Labels{"5", "4", "3", "2", "1"}));
}

TEST_F(DefeatScreenTest, TheReplayButtonComesAfterItsDelayEachTime) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    screen->SetActive(true);
    EXPECT_FALSE(defeat->_noThanksButton->activeSelf());
    Frames(115);
    EXPECT_FALSE(defeat->_noThanksButton->activeSelf());
    Frames(10);
    EXPECT_TRUE(defeat->_noThanksButton->activeSelf());
    screen->SetActive(false);
  }
}

TEST_F(DefeatScreenTest, ReplayLoadsTheSameLevelAfreshAsAnOrdinaryLevel) {
  engine::GameObject::Create("Loader")->AddComponent<LevelLoader>();
  Frame();
  std::vector<std::pair<int32_t, bool>> requests;
  LevelLoader::LevelLoadStarted.Join(this, [&](const std::shared_ptr<GameLevel>& level) {
    requests.emplace_back(level->LevelNumber, level->BonusLevel);
  });
  int changes = 0;
  ScreensState::ScreenChanged.Join(
      this, [&](const ScreenInfo& from, const ScreenInfo& to, const ScreenAction& action) {
        ++changes;
        EXPECT_EQ(from.Screen, AppScreen::Main);
        EXPECT_EQ(to.Screen, AppScreen::Gameplay);
        EXPECT_EQ(action, ScreenAction::Push);
      });
  PlayerInfoPrefs::LevelComplete().SetValue(3);
  ScreensState::PushScreen(AppScreen::Gameplay, false, false);
  ScreensState::PushScreen(AppScreen::LevelFailed, false, false);
  engine::GameObject::Create("Replay")->AddComponent<DefeatScreenReplayButton>()->OnClick();
  EXPECT_EQ(requests, (std::vector<std::pair<int32_t, bool>>{{4, false}}));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ScreensState::screens().size(), 2u);
}

}  // namespace
