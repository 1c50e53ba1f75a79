#include <algorithm>
#include <map>

#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"
#include "engine/sdk/FakeAdSdk.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/services/Advertising.h"
#include "game/ui/TotalBlocksPanel.h"
#include "scenario/GameScenario.h"

using engine::Vector3;

TEST_F(GameScenario, ALevelOfThreeStagesIsPlayedThroughByDrags) {
  int level = FindLevel(3, [](const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), "bomb_rows") == names.end();
  });
  ASSERT_GT(level, 0);
  int started = 0, completedLevels = 0, fallen = 0, launches = 0;
  std::vector<std::string> problems;
  GameEvents::LocationStarted.Join(this, [&](GameLocation* const&) { ++started; });
  GameEvents::LevelComplete.Join(this,
                                 [&](const std::shared_ptr<GameLevel>&) { ++completedLevels; });
  std::map<GameLocation*, int> collectedAt;
  GameEvents::BoxFell.Join(this, [&](GameLocation* const& loc, BoxBehaviour* const& box) {
    ++fallen;
    if (box->Collectable()) ++collectedAt[loc];
  });
  GameEvents::HoleLaunched.Join(this, [&] { ++launches; });
  GameEvents::LocationComplete.Join(this, [&](GameLocation* const& loc) {
    // A stage completes exactly when its last collectable box falls: the referee hears that
    // fall before the global event counts it.
    if (collectedAt[loc] + 1 != loc->BoxesCollectableGoal())
      problems.push_back(loc->name() + " completed at " + std::to_string(collectedAt[loc] + 1) +
                         " of " + std::to_string(loc->BoxesCollectableGoal()));
  });

  StartGame(level);
  EXPECT_EQ(started, 1);
  GameLocation* first = GameEvents::CurrentLocation();
  EXPECT_EQ(hole->transform()->position().z, first->EntryPoint().z) << "hole on the entry point";

  // Aim at a box whenever the hole has come to rest. A level takes about 20 s of game time.
  int restFrames = 0;
  bool played = PlayUntil(
      120.0f, [&] { return completedLevels > 0; },
      [&] {
        restFrames = HoleAtRest() ? restFrames + 1 : 0;
        engine::Vector3 aim;
        if (restFrames > 20 && GameEvents::CurrentLocation() && PickAim(aim)) {
          ShootAt(aim);
          restFrames = 0;
        } else {
          Frame();
        }
      });

  EXPECT_TRUE(played) << "the level did not end within its budget of game time";
  EXPECT_EQ(started, 3);
  EXPECT_EQ(completedLevels, 1);
  EXPECT_EQ(GameEvents::StagesComplete(), 3);
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_GT(fallen, 10);
  EXPECT_GE(launches, 3);
  EXPECT_EQ(PlayerInfoPrefs::LevelComplete().Value(), level);
  EXPECT_EQ(engine::KeyValueStore::Current().GetInt("LevelComplete"), level);
  // The pool's list of unplayed locations is stored: all but the three played remain.
  std::string stored = engine::KeyValueStore::Current().GetString("AvailableLocation1");
  const long remaining = static_cast<long>(Config()->LocationsPools()[0].Location().size()) - 3;
  EXPECT_EQ(std::count(stored.begin(), stored.end(), ','), remaining - 1) << stored;
  EXPECT_EQ(ScreensState::ScreenCurrent().Screen, AppScreen::LevelComplete);
  // The one block counter counted during play, the stage-ending boxes included, and stored it.
  EXPECT_EQ(engine::KeyValueStore::Current().GetString("TotalBlocks"), std::to_string(fallen));
  int counters = 0;
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
    for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects())
      counters +=
          static_cast<int>(root->GetComponentsInChildren<Quillmoor::TotalBlocksPanel>(true).size());
  EXPECT_EQ(counters, 1);
  auto* blocks = FindOne<Quillmoor::TotalBlocksPanel>();
  ASSERT_NE(blocks, nullptr);
  EXPECT_EQ(blocks->_blocksCounter->text, "BLOCKS: " + std::to_string(fallen));
}

TEST_F(GameScenario, AGameEndingBoxFailsTheStage) {
  int level = FindLevel(
      2, [](const std::vector<std::string>& names) { return names.front() == "bomb_rows"; });
  if (level < 0)
    level = FindLevel(
        3, [](const std::vector<std::string>& names) { return names.front() == "bomb_rows"; });
  ASSERT_GT(level, 0);
  int failed = 0;
  GameEvents::LocationFailed.Join(this, [&](GameLocation* const&) { ++failed; });
  StartGame(level);
  GameLocation* loc = GameEvents::CurrentLocation();
  BoxBehaviour* bomb = nullptr;
  for (BoxBehaviour* box : loc->Boxes())
    if (box->EndsGame()) bomb = box;
  ASSERT_NE(bomb, nullptr);
  Frames(10);
  for (int shot = 0; shot < 4 && failed == 0; ++shot) {
    ShootAt(bomb->transform()->position());
    PlayUntil(4.0f, [&] { return failed > 0; });
  }
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(bomb->gameObject()->activeSelf());
  EXPECT_EQ(ScreensState::ScreenCurrent().Screen, AppScreen::LevelFailed);
  EXPECT_EQ(PlayerInfoPrefs::LevelComplete().Value(), level - 1);
}

TEST_F(GameScenario, RunningOutOfLaunchesFailsTheStageOnceTheHoleRests) {
  PlayerInfoPrefs::ForceLimitedLaunches(true);
  int level =
      FindLevel(2, [](const std::vector<std::string>& names) { return names.front() == "rows"; });
  if (level < 0)
    level = FindLevel(2, [](const std::vector<std::string>& names) {
      return names.front() != "g_corners";  // the one with boxes by the entry
    });
  if (level < 0)
    level =
        FindLevel(3, [](const std::vector<std::string>& names) { return names.front() == "rows"; });
  ASSERT_GT(level, 0);
  int failed = 0;
  GameEvents::LocationFailed.Join(this, [&](GameLocation* const&) { ++failed; });
  StartGame(level);
  GameLocation* loc = GameEvents::CurrentLocation();
  ASSERT_EQ(GameEvents::LaunchesLeft(), loc->LaunchNumberLimit());
  Frames(10);
  // Short pulls sideways, away from the boxes, until no launch is left.
  float side = 1.0f;
  ASSERT_TRUE(PlayUntil(
      30.0f, [] { return GameEvents::LaunchesLeft().value_or(0) <= 0; },
      [&] {
        Drag({0.6f * side, -0.05f});
        side = -side;
        PlayUntil(1.5f, [&] { return HoleAtRest(); });
      }))
      << "launches were not used up";
  EXPECT_EQ(failed, 0);
  PlayUntil(2.5f, [&] { return failed > 0; });
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(GameEvents::LaunchesLeft(), 0);
  EXPECT_EQ(ScreensState::ScreenCurrent().Screen, AppScreen::LevelFailed);
  // A press with nothing left is refused: no launch.
  engine::Vector3 before = hole->transform()->position();
  ScreensState::PopScreen(true);
  Drag({0, 3});
  Frames(30);
  EXPECT_EQ(hole->transform()->position(), before);
  EXPECT_FALSE(engine::KeyValueStore::Current().HasKey("LimitedLaunches"))
      << "a forced mode is not stored";
}

TEST_F(GameScenario, ALaunchAndTheFallsItCausesAreHeardInOrderOnlyWithSoundOn) {
  for (int setting : {1, 0}) {
    SCOPED_TRACE(setting);
    ResetAll();
    engine::Resources::SetContentRoot(QUILLMOOR_SOURCE_DIR "/content");
    engine::RecordingAudio audio;
    engine::Audio::SetInstance(&audio);
    PlayerInfoPrefs::SoundSetting().SetValue(setting);
    int fallen = 0;
    GameEvents::BoxFell.Join(this, [&](GameLocation* const&, BoxBehaviour* const&) { ++fallen; });
    StartGame(1);
    // The screens' buttons are not what this listens for.
    audio.played.clear();

    int restFrames = 0;
    PlayUntil(
        30.0f, [&] { return fallen > 0; },
        [&] {
          restFrames = HoleAtRest() ? restFrames + 1 : 0;
          engine::Vector3 aim;
          if (restFrames > 20 && PickAim(aim)) {
            ShootAt(aim);
            restFrames = 0;
          } else {
            Frame();
          }
        });
    engine::Audio::SetInstance(nullptr);
    ASSERT_GT(fallen, 0);
    if (setting == 0) {
      EXPECT_TRUE(audio.played.empty());
      continue;
    }
    ASSERT_GE(audio.played.size(), 2u);
    EXPECT_EQ(audio.played.front().name, "launch");
    EXPECT_EQ(audio.played.back().name, "box_fell");
  }
}

TEST_F(GameScenario, AnOutOfRangeStoredLevelStillStartsALevel) {
  const std::pair<int32_t, int32_t> cases[] = {{-1, 1}, {INT32_MIN, 1}, {INT32_MAX, INT32_MAX}};
  for (auto [stored, expected] : cases) {
    SCOPED_TRACE(stored);
    ResetAll();
    engine::KeyValueStore::Current().SetInt(PlayerInfoPrefs::LevelCompleteKey, stored);
    engine::LogCapture log;
    engine::Log::SetStderrEnabled(false);
    ASSERT_NE(engine::SceneLoader::LoadScene("Game"), nullptr);
    PlayUntil(5.0f, [] { return GameEvents::CurrentLocation() != nullptr; });
    engine::Log::SetStderrEnabled(true);
    ASSERT_NE(GameEvents::CurrentLocation(), nullptr) << "the game waits for ever";
    ASSERT_NE(GameEvents::CurrentLevel(), nullptr);
    EXPECT_EQ(GameEvents::CurrentLevel()->LevelNumber, expected);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  }
}

// Presses a button of the shipped screens as the bot does: by name, once it is on screen.
static bool Press(const std::string& name) {
  engine::Vector2 center;
  if (!AutoplayBot::FindButton(name, center)) return false;
  engine::Input::InjectPress(center);
  engine::Application::Get().RunFrame();
  engine::Input::InjectRelease(center);
  engine::Application::Get().RunFrame();
  return true;
}

// A level whose first stage holds a game-ending box, played until that box falls.
class DefeatScenario : public GameScenario {
 protected:
  void TearDown() override {
    GameScenario::TearDown();
    Modules::Advertising::Advertising::ResetStatics();
    engine::sdk::AdSdk::SetInstance(nullptr);
  }
  void StartAndFail() {
    auto bombFirst = [](const std::vector<std::string>& names) {
      return names.front() == "bomb_rows";
    };
    level = FindLevel(3, bombFirst);
    if (level < 0) level = FindLevel(2, bombFirst);
    ASSERT_GT(level, 0);
    LevelLoader::LevelInstantiated.Join(
        this, [&](const std::shared_ptr<GameLevel>& l) { loaded.push_back(l); });
    StartGame(level);
    first = GameEvents::CurrentLocation();
    for (BoxBehaviour* box : first->Boxes())
      if (box->EndsGame()) {
        for (int shot = 0; shot < 4 && !Failed(); ++shot) {
          ShootAt(box->transform()->position());
          for (int i = 0; i < 240 && !Failed(); ++i) Frame();
        }
        break;
      }
    ASSERT_TRUE(Failed());
  }
  static bool Failed() { return ScreensState::ScreenCurrent().Screen == AppScreen::LevelFailed; }

  // Outlives the scene's ad module, which leaves its notifications as the scene goes.
  engine::sdk::FakeAdSdk sdk;
  int level = -1;
  std::vector<std::shared_ptr<GameLevel>> loaded;
  GameLocation* first = nullptr;
};

TEST_F(DefeatScenario, ReplayReloadsTheLevelFromItsFirstStage) {
  StartAndFail();
  engine::Ref<GameLocation> played(first);
  std::string firstName = first->name();
  engine::Vector2 at;
  EXPECT_TRUE(AutoplayBot::FindButton("ContinueButton", at)) << "the offer shows at once";
  EXPECT_FALSE(AutoplayBot::FindButton("ReplayButton", at)) << "giving up comes later";
  Frames(130);
  ASSERT_TRUE(Press("ReplayButton"));
  for (int i = 0; i < 10 && !GameEvents::CurrentLocation(); ++i) Frame();

  ASSERT_EQ(loaded.size(), 2u) << "the start, then the replay";
  EXPECT_EQ(loaded[1]->LevelNumber, level);
  EXPECT_FALSE(loaded[1]->BonusLevel);
  EXPECT_EQ(GameEvents::StagesComplete(), 0);
  ASSERT_NE(GameEvents::CurrentLocation(), nullptr);
  EXPECT_FALSE(played) << "the failed level is gone";
  EXPECT_EQ(GameEvents::CurrentLocation()->name(), firstName);
  EXPECT_EQ(ScreensState::ScreenCurrent().Screen, AppScreen::Gameplay);
  EXPECT_EQ(ScreensState::screens().size(), 2u) << "main, then gameplay: no main screen shown";
}

TEST_F(DefeatScenario, AContinueForAVideoResumesTheSameStage) {
  sdk.rewardedAvailable = true;
  engine::sdk::AdSdk::SetInstance(&sdk);
  StartAndFail();
  ASSERT_TRUE(Press("ContinueButton"));
  EXPECT_EQ(sdk.rewardedShows, 1);
  EXPECT_TRUE(Failed()) << "nothing before the reward";
  sdk.RewardedVideoAdRewarded.Raise({});
  Frames(3);
  EXPECT_EQ(ScreensState::ScreenCurrent().Screen, AppScreen::Gameplay);
  EXPECT_EQ(GameEvents::CurrentLocation(), first);
  EXPECT_EQ(loaded.size(), 1u) << "no reload";
}
