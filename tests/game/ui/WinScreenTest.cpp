/*
 * Covers what follows a won level: which reward the win screen picks, which level its play button
 * requests, and which panels and buttons are visible. The base fixture writes a small
 * configuration with a bonus level every 5 levels and loads it through the resource system, so the
 * schedule does not depend on shipped content. Completed stores the progress that the controller
 * and the play button read, and must run before the screen opens or the button is clicked. The
 * layout fixture adds a hand-wired screen whose reward is decided anew each time it is enabled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/core/ScreensState.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LocationsConfig.h"
#include "game/sequences/SetActiveObject.h"
#include "game/ui/WinScreenController.h"
#include "game/ui/WinScreenGiftComponent.h"
#include "game/ui/WinScreenPlayButton.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace Quillmoor;
using Reward = LevelCompleteReward;

namespace {

class WinScreenTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    content.Write("assets/LocationsConfig.json",
                  R"({"type": "LocationsConfig", "bonusLevelEvery": 5})");
    // Anything loaded earlier is dropped first, so the load below reads the file just written.
    engine::Resources::Clear();
    engine::Resources::SetContentRoot(content.path());
    config = engine::Resources::Load<LocationsConfig>("LocationsConfig");
    ASSERT_TRUE(config);
  }
  void TearDown() override {
    TestWorld::TearDown();
    engine::Resources::Clear();
  }

  // The level just completed, with the progress the flow stored for it.
  static void Completed(int32_t levelComplete, bool bonus, int32_t keys) {
    PlayerInfoPrefs::LevelComplete().SetValue(levelComplete);
    PlayerInfoPrefs::Keys().SetValue(keys);
    // A bonus level does not raise the completed count, so it bears the number after it: with 5
    // complete, a bonus level is number 6, and so is the regular level that follows.
    GameEvents::SetCurrentLevel(
        std::make_shared<GameLevel>(levelComplete + (bonus ? 1 : 0), bonus));
  }

  TempDir content;
  std::shared_ptr<LocationsConfig> config;
};

TEST_F(WinScreenTest, TheRewardFollowsKeysThenTheLevelJustPlayedThenTheBonusSchedule) {
  struct Case {
    int32_t keys;
    bool bonusPlayed;
    int32_t levelComplete;
    Reward reward;
  };
  // Three keys or more give the chest room whatever else holds. After that a bonus level just
  // played rules out another one, and only then does the schedule count: 5, 10 and 15 are due, 7
  // is not.
  for (const Case& c : std::vector<Case>{
           {3, false, 5, Reward::ChestRoom},  // keys win over a due bonus level
           {4, true, 5, Reward::ChestRoom},
           {2, true, 5, Reward::Gift},  // right after a bonus level
           {0, false, 10, Reward::BonusLevel},
           {2, false, 15, Reward::BonusLevel},
           {0, false, 7, Reward::Gift},
       }) {
    SCOPED_TRACE(testing::Message() << c.keys << " keys, level " << c.levelComplete
                                    << (c.bonusPlayed ? " after a bonus" : ""));
    EXPECT_EQ(WinScreenController::Decide(c.keys, c.bonusPlayed, c.levelComplete, config.get()),
              c.reward);
  }
  EXPECT_EQ(WinScreenController::Decide(0, false, 10, nullptr), Reward::Gift)
      << "without a configuration no bonus level is due";
}

TEST_F(WinScreenTest, PlayStartsTheNextLevelWithoutTheMainScreenAndTheBonusLevelWhenDue) {
  LevelLoader* loader = engine::GameObject::Create("Loader")->AddComponent<LevelLoader>();
  // The loader makes a request of its own on its first frame. It is let through before the
  // listener joins, so that it does not appear among the recorded ones.
  Frame();  // its first frame, and its own first request
  std::vector<std::pair<int32_t, bool>> requests;
  LevelLoader::LevelLoadStarted.Join(this, [&](const std::shared_ptr<GameLevel>& level) {
    requests.emplace_back(level->LevelNumber, level->BonusLevel);
  });
  std::vector<std::pair<AppScreen, AppScreen>> changes;
  ScreensState::ScreenChanged.Join(
      this, [&](const ScreenInfo& from, const ScreenInfo& to, const ScreenAction&) {
        changes.emplace_back(from.Screen, to.Screen);
      });
  auto* button = engine::GameObject::Create("Play")->AddComponent<WinScreenPlayButton>();
  button->_locationsConfig = config;

  struct Case {
    int32_t levelComplete;
    bool bonusPlayed;
    int32_t keys;
    std::pair<int32_t, bool> request;
  };
  // Each expected request is the level number and whether it is a bonus level. Keys do not alter
  // it: with 5 complete, both 0 and 3 keys lead to bonus level 6.
  for (const Case& c : std::vector<Case>{
           {5, false, 0, {6, true}},
           {5, false, 3, {6, true}},  // after the chest room took the bonus level's place
           {5, true, 0, {6, false}},  // the bonus level does not count as a level
           {6, false, 0, {7, false}},
       }) {
    SCOPED_TRACE(c.levelComplete);
    Completed(c.levelComplete, c.bonusPlayed, c.keys);
    ScreensState::PushScreen(AppScreen::Gameplay, false, false);
    ScreensState::PushScreen(AppScreen::LevelComplete, false, false);
    // The pushes above are set-up, so the records are emptied to leave just what the click causes.
    requests.clear();
    changes.clear();
    button->OnClick();
    EXPECT_EQ(requests, (std::vector<std::pair<int32_t, bool>>{c.request}));
    // The drop from the win screen back to Main is not reported; listeners hear of a single
    // change, from Main to Gameplay.
    EXPECT_EQ(
        changes,
        (std::vector<std::pair<AppScreen, AppScreen>>{{AppScreen::Main, AppScreen::Gameplay}}));
    EXPECT_EQ(ScreensState::screens().size(), 2u);
    EXPECT_TRUE(WinScreenPlayButton::NextIsBonus(c.bonusPlayed, c.levelComplete, config.get()) ==
                c.request.second);
    // Returns to Main so that the next case builds its stack from the same base.
    ScreensState::PopScreenUntil(AppScreen::Main, false);
  }
  EXPECT_NE(loader, nullptr);
}

class WinScreenLayoutTest : public WinScreenTest {
 protected:
  void SetUp() override {
    WinScreenTest::SetUp();
    screen = engine::GameObject::CreateInactive("Win");
    win = screen->AddComponent<WinScreenController>();
    win->locationsConfig = config;
    win->giftRoot = Child("Gift");
    win->bonusLevelRoot = Child("Bonus");
    win->chestRoomRoot = Child("Chest");
    win->_bonusLevelButton = Child("BonusButton");
    engine::GameObject* play = Child("Play");
    win->playButton = play->AddComponent<engine::Button>();
    win->playButtonText = Child("Caption")->AddComponent<engine::Text>();
    // The gift component sits on the gift panel itself, so it is enabled and disabled along with
    // that panel.
    gift = win->giftRoot->AddComponent<WinScreenGiftComponent>();
    win->_giftComponent = gift;
    shown = Child("GiftShown");
    // Off at first, so finding it on later proves that the show list ran.
    shown->SetActive(false);
    auto step = std::make_unique<SetActiveObject>();
    step->_objects = {shown};
    step->_setActive = true;
    gift->_showGiftSequences.push_back(std::move(step));
  }

  engine::GameObject* Child(const char* name) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetParent(screen->transform(), false);
    return go;
  }
  // The panels, the play button and the bonus-level button, shown or not.
  std::vector<bool> Shown() const {
    // These are the objects' own flags, which stay readable whether or not the screen above them
    // is active.
    return {win->giftRoot->activeSelf(), win->bonusLevelRoot->activeSelf(),
            win->chestRoomRoot->activeSelf(), win->playButton->gameObject()->activeSelf(),
            win->_bonusLevelButton->activeSelf()};
  }
  void Open() {
    // Switching off first makes every call a fresh enabling, even when the screen is already open.
    screen->SetActive(false);
    screen->SetActive(true);
  }

  engine::GameObject* screen = nullptr;
  WinScreenController* win = nullptr;
  WinScreenGiftComponent* gift = nullptr;
  engine::GameObject* shown = nullptr;
};

TEST_F(WinScreenLayoutTest, EachOpeningShowsOnePanelAndItsWayOn) {
  Completed(10, false, 0);
  Open();
  EXPECT_EQ(win->reward, Reward::BonusLevel);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false, true}));
  EXPECT_EQ(win->playButtonText->text, "TAP TO PLAY");

  // Level 10 is due for a bonus, but one was just played, and 2 keys are too few for the chest
  // room, so the gift is left.
  Completed(10, true, 2);
  Open();
  EXPECT_EQ(win->reward, Reward::Gift);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(win->playButtonText->text, "NEXT LEVEL");
  Frame();
  EXPECT_TRUE(shown->activeSelf()) << "the gift's show list runs";
  // With the frame above this makes 171 frames, about 2.85 seconds at 60 a second; the 20 that
  // follow pass the 3-second mark at frame 180.
  Frames(170);
  EXPECT_FALSE(win->playButton->gameObject()->activeSelf());
  Frames(20);
  EXPECT_TRUE(win->playButton->gameObject()->activeSelf()) << "after 3 seconds";

  // A gift again: its panel is already set active and is enabled only after the screen.
  shown->SetActive(false);
  Completed(11, false, 0);
  Open();
  Frame();
  EXPECT_TRUE(shown->activeSelf()) << "the show list runs each time";

  // Level 5 is due for a bonus level as well, yet the three keys take precedence.
  Completed(5, false, 3);
  Open();
  EXPECT_EQ(win->reward, Reward::ChestRoom);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(win->playButtonText->text, "NEXT LEVEL");
  // Four seconds, longer than the gift's pause, so a play button that was merely delayed would
  // have appeared.
  Frames(240);
  EXPECT_FALSE(win->playButton->gameObject()->activeSelf()) << "the chest room leads on";
}

TEST_F(WinScreenLayoutTest, ClosingTheScreenBeforeThePauseKeepsThePlayButtonHidden) {
  Completed(7, false, 0);
  Open();
  Frames(60);
  screen->SetActive(false);
  // 260 frames in total would outlast the 3-second pause had it kept running. The check reads the
  // button's own flag, so the closed screen cannot hide a late activation.
  Frames(200);
  EXPECT_FALSE(win->playButton->gameObject()->activeSelf());
}

}  // namespace
