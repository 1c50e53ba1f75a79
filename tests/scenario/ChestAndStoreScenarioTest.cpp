#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"
#include "game/ui/chest/ChestController.h"
#include "game/ui/store/BadgeNotification.h"
#include "scenario/GameScenario.h"

namespace {

// The shipped scene driven by the bot alone, from the screen it starts on.
class ChestAndStoreScenario : public GameScenario {
 protected:
  void LoadGame() {
    ASSERT_NE(engine::SceneLoader::LoadScene("Game"), nullptr);
    for (int i = 0; i < 300 && !GameEvents::CurrentLocation(); ++i) Frame();
    ASSERT_NE(GameEvents::CurrentLocation(), nullptr);
    ScreensState::ScreenChanged.Join(
        this, [this](ScreenInfo, ScreenInfo to, ScreenAction) { visited.push_back(to.Screen); });
  }
  // Runs the bot until `done` holds, for at most `frames` frames.
  bool RunBot(int frames, const std::function<bool()>& done) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      bot.BeforeFrame();
      Frame();
    }
    return done();
  }
  bool Visited(AppScreen s) const {
    return std::find(visited.begin(), visited.end(), s) != visited.end();
  }

  AutoplayBot bot;
  std::vector<AppScreen> visited;
};

TEST_F(ChestAndStoreScenario, WithThreeKeysTheBotOpensTheChestRoomAndEveryChestItsKeysAllow) {
  PlayerInfoPrefs::Keys().SetValue(3);
  LoadGame();
  auto* room = FindOne<Chest::ChestController>();
  EXPECT_EQ(room, nullptr) << "the room is closed until the win screen opens it";
  Chest::ChestController* shipped = nullptr;
  for (engine::GameObject* r : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    for (auto* c : r->GetComponentsInChildren<Chest::ChestController>(true)) shipped = c;
  ASSERT_NE(shipped, nullptr);
  // The level is complete: the win screen offers the chest room for the three keys.
  ScreensState::PushScreen(AppScreen::LevelComplete, true, false);

  int requested = -1;
  LevelLoader::LevelLoadStarted.Join(
      this, [&](const std::shared_ptr<GameLevel>& level) { requested = level->LevelNumber; });
  int stars = PlayerInfoPrefs::Stars().Value();
  std::string worn = PlayerInfoPrefs::SelectedHole().Value().value_or("");
  int opened = 0;
  ASSERT_TRUE(RunBot(60 * 30, [&] {
    if (shipped->isActiveAndEnabled()) {
      opened = 0;
      for (Chest::IChestItem* c : shipped->ChestItems()) opened += c->IsLocked() ? 0 : 1;
    }
    return Visited(AppScreen::Chest) && ScreensState::ScreenCurrent().Screen == AppScreen::Gameplay;
  }));
  Frames(5);
  EXPECT_EQ(PlayerInfoPrefs::Keys().Value(), 0) << "the keys are spent on the way in";
  EXPECT_EQ(opened, 3) << "one chest per key of the batch";
  EXPECT_TRUE(PlayerInfoPrefs::Stars().Value() > stars ||
              PlayerInfoPrefs::SelectedHole().Value().value_or("") != worn)
      << "the prizes are credited";
  EXPECT_FALSE(shipped->gameObject()->activeSelf()) << "the way out closes the room";
  EXPECT_EQ(requested, PlayerInfoPrefs::NextLevel()) << "and plays on";
  EXPECT_TRUE(shipped->ChestItems().empty());
}

TEST_F(ChestAndStoreScenario, TheBotWinsASkinWhenItCanPayForOneAndThenPlays) {
  PlayerInfoPrefs::Stars().SetValue(200);
  LoadGame();
  auto* badge = FindOne<Quillmoor::BadgeNotification>();
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->_badge->activeSelf()) << "the skin of 150 is affordable";
  ASSERT_TRUE(
      RunBot(60 * 20, [] { return ScreensState::ScreenCurrent().Screen == AppScreen::Gameplay; }));
  EXPECT_TRUE(Visited(AppScreen::Shop));
  EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), 50);
  EXPECT_EQ(PlayerInfoPrefs::SelectedHole().Value().value_or(""), "ember") << "worn at once";
  EXPECT_EQ(engine::KeyValueStore::Current().GetInt("emberLocked"), 0);
}

}  // namespace
