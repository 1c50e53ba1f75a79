#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/core/ScreensState.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameEventsHandler.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/GameLocation.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LocationsConfig.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

using Started = std::vector<GameLocation*>;

// The flow in a scene of its own, fed with levels built by hand as the loader would announce
// them: each location inactive, laid out along +Z, with one dormant box.
class GameFlowTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    content.Write("assets/levels.json", R"({
      "type": "LocationsConfig", "_locationPath": "locations", "locationsDistance": 40,
      "locationsAmountRandomMin": 1, "locationsAmountRandomMax": 3, "bonusLevelEvery": 5,
      "locationsPools": [{"fromLevel": 1, "_location": ["a", "b", "c", "d"]},
                         {"fromLevel": 8, "_location": ["e", "f", "g", "h"]}],
      "bonusLocations": {"fromLevel": 0, "_location": ["x", "y", "z"]}})");
    Restart(true);
  }
  void TearDown() override {
    TestWorld::TearDown();
    Resources::Clear();
  }

  // A fresh world with the flow in it; `settle` runs the frames after which it listens.
  void Restart(bool settle) {
    ResetAll();
    Resources::Clear();
    Resources::SetContentRoot(content.path());
    started.clear();
    levelsComplete = 0;
    camera = GameObject::Create("Camera")->AddComponent<CameraController>();
    hole = GameObject::Create("Hole")->transform();
    GameObject* go = GameObject::CreateInactive("Flow");
    flow = go->AddComponent<GameEventsHandler>();
    flow->locationsConfig = Resources::Load<LocationsConfig>("levels");
    ASSERT_TRUE(flow->locationsConfig);
    flow->cameraController = camera;
    flow->holePos = hole;
    go->SetActive(true);
    GameEvents::LocationStarted.Join(this,
                                     [this](GameLocation* const& l) { started.push_back(l); });
    GameEvents::LevelComplete.Join(this,
                                   [this](const std::shared_ptr<GameLevel>&) { ++levelsComplete; });
    if (settle) Frames(2);
  }

  GameLocation* Location(int position, int limit) {
    GameObject* root = GameObject::CreateInactive("Location" + std::to_string(position));
    root->transform()->SetPosition({0, 0, 40.0f * static_cast<float>(position)});
    GameObject* boxObject = GameObject::Create("Box", root->transform());
    boxObject->transform()->SetLocalPosition({0, 0.25f, 0});
    auto* rb = boxObject->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    auto* box = boxObject->AddComponent<BoxBehaviour>();
    box->rb = rb;
    box->boxCollider = boxObject->AddComponent<BoxCollider>();
    auto* location = root->AddComponent<GameLocation>();
    location->launchNumberLimit = limit;
    // Created active and then put away, as the loader does.
    root->SetActive(true);
    root->SetActive(false);
    return location;
  }

  std::shared_ptr<GameLevel> Level(std::vector<int32_t> indexes, bool bonus = false,
                                   int limit = 15) {
    auto level = std::make_shared<GameLevel>(1, bonus);
    for (size_t i = 0; i < indexes.size(); ++i)
      level->Locations.emplace_back(indexes[i],
                                    Ref<GameLocation>(Location(static_cast<int>(i), limit)));
    return level;
  }
  std::shared_ptr<GameLevel> Level(int count, bool bonus = false, int limit = 15) {
    std::vector<int32_t> indexes;
    for (int i = 0; i < count; ++i) indexes.push_back(i);
    return Level(indexes, bonus, limit);
  }

  static Started Locations(const GameLevel& level) {
    Started out;
    for (const auto& l : level.Locations) out.push_back(l.Location());
    return out;
  }
  static void Announce(const std::shared_ptr<GameLevel>& level) {
    LevelLoader::LevelInstantiated.Raise(level);
  }
  static void Play() { ScreensState::PushScreen(AppScreen::Gameplay, true, false); }
  static AppScreen Top() { return ScreensState::ScreenCurrent().Screen; }
  static bool PhysicsOn(GameLocation* location) { return !location->Boxes()[0]->rb->isKinematic(); }

  TempDir content;
  CameraController* camera = nullptr;
  Transform* hole = nullptr;
  GameEventsHandler* flow = nullptr;
  Started started;
  int levelsComplete = 0;
};

}  // namespace

TEST_F(GameFlowTest, ALevelIsPlayedStageByStageAndCompletesAfterItsLast) {
  for (int count : {1, 3}) {
    SCOPED_TRACE(count);
    Restart(true);
    auto level = Level(count);
    Announce(level);
    Play();
    EXPECT_EQ(GameEvents::CurrentLevel(), level);
    for (int done = 0; done < count; ++done) {
      ASSERT_EQ(started.size(), static_cast<size_t>(done + 1));
      EXPECT_EQ(GameEvents::CurrentLocation(), started.back());
      EXPECT_TRUE(started.back()->gameObject()->activeSelf());
      EXPECT_EQ(levelsComplete, 0);
      GameEvents::InvokeLocationComplete();
    }
    EXPECT_EQ(started, Locations(*level));
    EXPECT_EQ(levelsComplete, 1);
    EXPECT_EQ(GameEvents::StagesComplete(), count);
    EXPECT_EQ(GameEvents::CurrentLocation(), nullptr);
    EXPECT_EQ(Top(), AppScreen::LevelComplete);
    EXPECT_EQ(PlayerInfoPrefs::LevelComplete().Value(), 1);
    // Completed locations stay in the scene, active, until the next load.
    for (GameLocation* l : Locations(*level)) EXPECT_TRUE(l->gameObject()->activeSelf());
  }
}

TEST_F(GameFlowTest, LaunchesAreResetOnlyWhenLimited) {
  struct Case {
    int32_t mode;
    std::optional<int32_t> atStart, atDefeat, afterContinue;
  };
  const Case cases[] = {
      {2, 5, 0, 5},
      {1, std::nullopt, std::nullopt, std::nullopt},
      {0, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Restart(true);
    PlayerInfoPrefs::LimitedLaunchesMode().SetValue(c.mode);
    std::optional<std::optional<int32_t>> atDefeat;
    ScreensState::ScreenChanged.Join(
        this, [&](const ScreenInfo&, const ScreenInfo& now, const ScreenAction&) {
          if (now.Screen == AppScreen::LevelFailed) atDefeat = GameEvents::LaunchesLeft();
        });
    Announce(Level(2, false, 5));
    Play();
    EXPECT_EQ(GameEvents::LaunchesLeft(), c.atStart);
    if (c.atStart) GameEvents::SetLaunchesLeft(2);  // a few launches spent

    GameEvents::InvokeLocationFailed();
    ASSERT_TRUE(atDefeat.has_value()) << "no defeat screen";
    EXPECT_EQ(*atDefeat, c.atDefeat);
    EXPECT_EQ(Top(), AppScreen::LevelFailed);

    GameEvents::InvokeLocationContinued();
    EXPECT_EQ(GameEvents::LaunchesLeft(), c.afterContinue);
    EXPECT_EQ(Top(), AppScreen::Gameplay);
    EXPECT_EQ(started.size(), 1u) << "the same location goes on";
    ScreensState::ScreenChanged.Leave(this);
  }
}

TEST_F(GameFlowTest, AFailedBonusLocationCountsAsComplete) {
  struct Case {
    const char* what;
    bool bonus;
    int locations;
    size_t started;
    int levelsComplete;
    AppScreen top;
  };
  const Case cases[] = {
      {"bonus, more to play", true, 2, 2, 0, AppScreen::Gameplay},
      {"bonus, last location", true, 1, 1, 1, AppScreen::LevelComplete},
      {"regular", false, 1, 1, 0, AppScreen::LevelFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart(true);
    Announce(Level(c.locations, c.bonus));
    Play();
    GameEvents::InvokeLocationFailed();
    EXPECT_EQ(started.size(), c.started);
    EXPECT_EQ(levelsComplete, c.levelsComplete);
    EXPECT_EQ(Top(), c.top);
    EXPECT_EQ(PlayerInfoPrefs::LevelComplete().Value(), 0) << "bonus levels do not count";
  }
}

TEST_F(GameFlowTest, ACompletedLevelRecordsItsLocationsInThePoolItWasDrawnFrom) {
  struct Case {
    const char* what;
    bool bonus;
    int32_t completedBefore;
    std::vector<int32_t> used;
    int32_t pool, otherPool;
    std::vector<int32_t> left;
    int32_t completedAfter;
  };
  const Case cases[] = {
      {"first level", false, 0, {3, 1}, 1, 8, {0, 2}, 1},
      // Level 7 still belongs to the first pool although the count becomes 7.
      {"last level of a pool", false, 6, {0}, 1, 8, {1, 2, 3}, 7},
      {"first level of the next pool", false, 7, {2}, 8, 1, {0, 1, 3}, 8},
      {"bonus level", true, 5, {1}, 0, 1, {0, 2}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart(true);
    PlayerInfoPrefs::LevelComplete().SetValue(c.completedBefore);
    Announce(Level(c.used, c.bonus));
    Play();
    for (size_t i = 0; i < c.used.size(); ++i) GameEvents::InvokeLocationComplete();
    ASSERT_EQ(levelsComplete, 1);
    EXPECT_EQ(PlayerInfoPrefs::LevelComplete().Value(), c.completedAfter);
    EXPECT_EQ(PlayerInfoPrefs::AvailableLocations(c.pool), c.left);
    const std::string otherKey = "AvailableLocation" + std::to_string(c.otherPool);
    EXPECT_FALSE(KeyValueStore::Current().HasKey(otherKey));
  }
}

TEST_F(GameFlowTest, ACompletionUnderAnotherScreenOnlyStopsTheLocation) {
  for (AppScreen screen : {AppScreen::LevelFailed, AppScreen::LevelComplete, AppScreen::Main}) {
    SCOPED_TRACE(static_cast<int>(screen));
    Restart(true);
    auto level = Level(2);
    Announce(level);
    Play();
    Step(4);
    GameLocation* first = level->Locations[0].Location();
    ASSERT_TRUE(PhysicsOn(first));
    if (screen == AppScreen::Main)
      ScreensState::PopScreenUntil(AppScreen::Main, true);
    else
      ScreensState::PushScreen(screen, true, false);

    GameEvents::InvokeLocationComplete();
    EXPECT_FALSE(PhysicsOn(first));
    EXPECT_FALSE(first->Boxes()[0]->boxCollider->enabled());
    EXPECT_EQ(GameEvents::CurrentLocation(), nullptr);
    EXPECT_EQ(GameEvents::StagesComplete(), 0);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(levelsComplete, 0);
    EXPECT_EQ(Top(), screen);
  }
}

TEST_F(GameFlowTest, ACompletionWithNoCurrentLocationChangesNothing) {
  auto level = Level(1);
  Announce(level);
  Play();
  GameEvents::InvokeLocationComplete();
  ASSERT_EQ(levelsComplete, 1);
  ASSERT_EQ(GameEvents::CurrentLocation(), nullptr);

  // A late completion after the level is over, say from a box still on its way down.
  int pushes = 0;
  ScreensState::ScreenChanged.Join(
      this, [&](const ScreenInfo&, const ScreenInfo&, const ScreenAction&) { ++pushes; });
  GameEvents::InvokeLocationComplete();
  EXPECT_EQ(levelsComplete, 1);
  EXPECT_EQ(started.size(), 1u);
  EXPECT_EQ(GameEvents::StagesComplete(), 1);
  EXPECT_EQ(PlayerInfoPrefs::LevelComplete().Value(), 1);
  EXPECT_EQ(pushes, 0);
  EXPECT_EQ(GameEvents::CurrentLevel(), level);
}

TEST_F(GameFlowTest, TheFlowListensFromItsSecondFrameAfterEarlierListeners) {
  Restart(false);
  // Joined on creation, as the screens and the analytics do.
  std::vector<GameLocation*> currentSeen;
  GameEvents::LocationStarted.Join(
      this, [&](GameLocation* const&) { currentSeen.push_back(GameEvents::CurrentLocation()); });
  std::vector<int32_t> stagesSeen;
  GameEvents::LocationComplete.Join(
      this, [&](GameLocation* const&) { stagesSeen.push_back(GameEvents::StagesComplete()); });

  Frame();  // the flow's first frame: not listening yet
  Announce(Level(2));
  EXPECT_EQ(GameEvents::CurrentLevel(), nullptr);

  Frame();
  auto level = Level(2);
  Announce(level);
  Play();
  ASSERT_EQ(GameEvents::CurrentLevel(), level);
  GameEvents::InvokeLocationComplete();
  // Both locations were started, each seen before the flow made it current.
  EXPECT_EQ(currentSeen, (std::vector<GameLocation*>{nullptr, nullptr}));
  EXPECT_EQ(stagesSeen, (std::vector<int32_t>{0}));
  EXPECT_EQ(GameEvents::CurrentLocation(), level->Locations[1].Location());
}

TEST_F(GameFlowTest, BoxPhysicsStartsAfterTwoFrameEndsAndTwoPhysicsSteps) {
  struct Case {
    const char* what;
    std::vector<float> frames;  // frame times; the last one switches the physics on
  };
  const Case cases[] = {
      {"one step a frame", {0.02f, 0.02f, 0.02f, 0.02f}},
      {"frames without steps first", {0.001f, 0.001f, 0.001f, 0.02f, 0.02f}},
      {"many steps a frame", {0.1f, 0.1f, 0.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart(true);
    auto level = Level(1);
    GameLocation* location = level->Locations[0].Location();
    Announce(level);
    // The location shows and the camera heads for it at once.
    EXPECT_TRUE(location->gameObject()->activeSelf());
    EXPECT_TRUE(camera->cameraMovement.IsActive());
    for (size_t i = 0; i < c.frames.size(); ++i) {
      EXPECT_FALSE(PhysicsOn(location)) << "before frame " << i;
      Application::Get().RunFrame(c.frames[i]);
    }
    EXPECT_TRUE(PhysicsOn(location));
  }
}
