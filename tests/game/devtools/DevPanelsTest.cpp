#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/DevMode.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/core/ScreensState.h"
#include "game/devtools/DevButton.h"
#include "game/devtools/DevGameplayPanel.h"
#include "game/devtools/DevModeOnly.h"
#include "game/devtools/DevSettingsPanel.h"
#include "game/devtools/DevStageItem.h"
#include "game/devtools/DevStageSelectionPanel.h"
#include "game/gameplay/GameLocation.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LocationsConfig.h"
#include "game/skins/GameResources.h"
#include "game/ui/TotalBlocksPanel.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

// A level loader over three small locations in two pools ("a" is in both), the stage list's
// entry template, and a record of every level load begun.
class DevPanelsTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Resources::Clear();
    engine::Resources::SetContentRoot(content.path());
    for (const char* name : {"a", "b", "c"}) {
      content.Write(std::string("templates/locations/") + name + ".json",
                    R"({"name": ")" + std::string(name) + R"(", "components": [
                      {"type": "GameLocation", "entryPoint": {"ref": "Entry"}}],
                    "children": [{"name": "Entry", "position": [0, 0, -5]}]})");
    }
    content.Write("assets/locations.json",
                  R"({"type": "LocationsConfig", "_locationPath": "locations",
                      "locationsDistance": 40, "bonusLevelEvery": 5,
                      "locationsAmountRandomMin": 2, "locationsAmountRandomMax": 2,
                      "locationsPools": [{"fromLevel": 1, "_location": ["b", "a"]},
                                         {"fromLevel": 3, "_location": ["c", "a"]}],
                      "bonusLocations": {"fromLevel": 0, "_location": ["a"]}})");
    content.Write("templates/ui/stage_item.json",
                  R"({"name": "Item", "components": [
                      {"type": "RectTransform"}, {"type": "Button"},
                      {"type": "DevStageItem", "_stageName": {"ref": "Name"},
                       "_button": {"ref": ""}}],
                    "children": [{"name": "Name", "components": [
                      {"type": "RectTransform"}, {"type": "Text"}]}]})");
    LevelLoader::LevelLoadStarted.Join(this, [this](const std::shared_ptr<GameLevel>& level) {
      loads.emplace_back(level->LevelNumber, level->BonusLevel);
    });
    LevelLoader::LevelInstantiated.Join(this, [](const std::shared_ptr<GameLevel>& level) {
      // The flow's part, reduced to what the panels read.
      GameEvents::SetStagesComplete(0);
      GameEvents::SetCurrentLevel(level);
      GameEvents::InvokeLocationStarted(level->Locations[0].Location());
    });
    GameEvents::LocationStarted.Join(
        this, [](GameLocation* const& location) { GameEvents::SetCurrentLocation(location); });
    GameEvents::LocationComplete.Join(this, [this](GameLocation* const&) { ++completed; });
  }
  void TearDown() override {
    TestWorld::TearDown();
    engine::Resources::Clear();
  }

  // A loader in the scene with level 1 loaded.
  void AddLoader() {
    parent = engine::GameObject::Create("Level")->transform();
    auto* go = engine::GameObject::CreateInactive("Loader");
    auto* loader = go->AddComponent<LevelLoader>();
    loader->levelParent = parent;
    loader->locationsConfig = engine::Resources::Load<LocationsConfig>("locations");
    ASSERT_TRUE(loader->locationsConfig);
    go->SetActive(true);
    Frames(5);
    ASSERT_TRUE(GameEvents::CurrentLevel());
    loads.clear();
  }

  std::vector<GameLocation*> InScene() const {
    return parent->gameObject()->GetComponentsInChildren<GameLocation>(true);
  }

  static engine::Text* AddLabel(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<engine::Text>();
  }

  using Load = std::pair<int32_t, bool>;
  TempDir content;
  engine::Transform* parent = nullptr;
  std::vector<Load> loads;
  int completed = 0;
};

TEST_F(DevPanelsTest, DevModeOnlyObjectsShowOnlyInADeveloperBuild) {
  auto* go = engine::GameObject::CreateInactive("Panel");
  go->AddComponent<DevModeOnly>();
  go->SetActive(true);
  EXPECT_EQ(go->activeSelf(), DevMode::On) << "on creation";
  go->SetActive(true);
  EXPECT_EQ(go->activeSelf(), DevMode::On) << "when something activates it again";
}

TEST_F(DevPanelsTest, StarsAndKeysNeverGoBelowZero) {
  struct Case {
    int32_t stored;
    int32_t change;
    int32_t after;
  };
  const Case cases[] = {{3, -5, 0}, {3, -3, 0}, {3, -2, 1}, {3, 10, 13}, {0, -2147483647 - 1, 0}};
  auto* panel = engine::GameObject::Create("Settings")->AddComponent<DevSettingsPanel>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " " + std::to_string(c.change));
    PlayerInfoPrefs::Stars().SetValue(c.stored);
    PlayerInfoPrefs::Keys().SetValue(c.stored);
    panel->StarsButtonClick(c.change);
    panel->KeysButtonClick(c.change);
    EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), c.after);
    EXPECT_EQ(PlayerInfoPrefs::Keys().Value(), c.after);
  }
}

TEST_F(DevPanelsTest, LevelButtonsStoreProgressAndReloadItsNextLevel) {
  AddLoader();
  auto* panel = engine::GameObject::Create("Settings")->AddComponent<DevSettingsPanel>();
  struct Case {
    int32_t stored;
    int32_t change;
    int32_t after;
    std::vector<Load> reloads;
  };
  const Case cases[] = {
      {4, -10, 0, {}},  // below zero: stores 0 and reloads nothing
      {4, -4, 0, {{1, false}}},
      {4, 3, 7, {{8, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    PlayerInfoPrefs::LevelComplete().SetValue(c.stored);
    ScreensState::PushScreen(AppScreen::Gameplay, false, false);
    loads.clear();
    panel->LevelsButtonClick(c.change);
    EXPECT_EQ(PlayerInfoPrefs::LevelComplete().Value(), c.after);
    EXPECT_EQ(loads, c.reloads);
    EXPECT_EQ(ScreensState::ScreenCurrent().Screen,
              c.reloads.empty() ? AppScreen::Gameplay : AppScreen::Main);
    ScreensState::Reset();
  }
  loads.clear();
  panel->BonusLevelButton();
  EXPECT_EQ(loads, (std::vector<Load>{{8, true}})) << "the next level number, as a bonus level";
}

TEST_F(DevPanelsTest, SettingsPanelShowsAndTogglesGameplayTypeAndLog) {
  auto* root = engine::GameObject::Create("Root");
  auto* logger = engine::GameObject::Create("Log");
  auto* chest = engine::GameObject::CreateInactive("Chest");
  content.Write("templates/ui/settings.json",
                R"({"name": "Settings", "components": [{"type": "RectTransform"},
                    {"type": "DevSettingsPanel", "_gameplayTypeText": {"ref": "Type"},
                     "_loggerText": {"ref": "Log"}}],
                  "children": [{"name": "Type", "components": [{"type": "Text"}]},
                               {"name": "Log", "components": [{"type": "Text"}]}]})");
  auto* button = root->AddComponent<DevButton>();
  button->_devPanelPrefab = engine::Resources::LoadTemplate("ui/settings");
  ASSERT_TRUE(button->_devPanelPrefab);
  button->_fullscreenParent = root->AddComponent<engine::RectTransform>();
  button->_logger = logger;
  button->_chestRoom = chest;
  PlayerInfoPrefs::LimitedLaunchesMode().SetValue(2);
  button->OnClick();
  ASSERT_EQ(root->transform()->children().size(), 1u);
  auto* panel = root->transform()->children()[0]->gameObject()->GetComponent<DevSettingsPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->_gameplayTypeText->text, "Gameplay Type: 15 attempts");
  EXPECT_EQ(panel->_loggerText->text, "Log Enabled");

  panel->GameplayTypeButton();
  EXPECT_EQ(PlayerInfoPrefs::LimitedLaunchesMode().Value(), 1);
  EXPECT_EQ(panel->_gameplayTypeText->text, "Gameplay Type: unlimited");
  PlayerInfoPrefs::LimitedLaunchesMode().SetValue(0);
  panel->GameplayTypeButton();
  EXPECT_EQ(PlayerInfoPrefs::LimitedLaunchesMode().Value(), 2) << "anything but 2 goes to 2";

  panel->LoggerButtonClick();
  EXPECT_FALSE(logger->activeSelf());
  EXPECT_EQ(panel->_loggerText->text, "Log Disabled");
  panel->LoggerButtonClick();
  EXPECT_TRUE(logger->activeSelf());
  EXPECT_EQ(panel->_loggerText->text, "Log Enabled");

  panel->ChestRoomButtonClick();
  EXPECT_TRUE(chest->activeSelf());

  panel->BackButtonClick();
  Frame();
  EXPECT_TRUE(root->transform()->children().empty());
}

TEST_F(DevPanelsTest, UnlockAllSkinsAndClearAll) {
  content.Write("assets/skins/free.json",
                R"({"type": "HoleSettings", "_id": "free", "_isLocked": false})");
  content.Write("assets/skins/star.json",
                R"({"type": "HoleSettings", "_id": "star", "_isLocked": true})");
  content.Write("assets/skins/video.json",
                R"({"type": "HoleSettings", "_id": "video", "_isLocked": true,
                    "_videoAdsCount": 3})");
  content.Write("assets/resources.json",
                R"({"type": "GameResources", "_holeSettings": {
                    "free": {"asset": "skins/free"}, "star": {"asset": "skins/star"},
                    "video": {"asset": "skins/video"}}})");
  auto* panel = engine::GameObject::Create("Settings")->AddComponent<DevSettingsPanel>();
  panel->_skins = engine::Resources::Load<Quillmoor::GameResources>("resources");
  ASSERT_TRUE(panel->_skins);
  panel->UnlockAllSkins();
  for (const auto& [id, skin] : panel->_skins->HoleSettings())
    EXPECT_FALSE(PlayerInfoPrefs::StoreItem(*skin).IsLocked()) << id;

  PlayerInfoPrefs::Stars().SetValue(40);
  panel->ClearAllButtonClick();
  EXPECT_FALSE(engine::KeyValueStore::Current().HasKey(PlayerInfoPrefs::StarsKey));
  EXPECT_TRUE(engine::Application::Get().quitRequested());
}

TEST_F(DevPanelsTest, ClearAllLeavesNothingStoredOnceTheGameIsTornDown) {
  TempDir data;
  std::string error;
  auto file = engine::KeyValueStore::OpenFile(data / "prefs.sqlite3", error);
  ASSERT_TRUE(file) << error;
  engine::KeyValueStore::SetCurrent(std::move(file));
  PlayerInfoPrefs::Reset();  // read from the file
  PlayerInfoPrefs::TotalBlocks().SetValue(10);
  PlayerInfoPrefs::Stars().SetValue(40);
  // The main screen's blocks counter, with blocks fallen since its last save.
  engine::GameObject::Create("Blocks")->AddComponent<Quillmoor::TotalBlocksPanel>();
  for (int i = 0; i < 6; ++i) GameEvents::InvokeCollectBlock();
  auto* panel = engine::GameObject::Create("Settings")->AddComponent<DevSettingsPanel>();

  panel->ClearAllButtonClick();
  EXPECT_TRUE(engine::Application::Get().quitRequested());
  // Quitting as the executable does: the world goes, then the store closes.
  engine::World::Get().Reset();
  ASSERT_TRUE(engine::KeyValueStore::Current().Close());
  engine::KeyValueStore::SetCurrent(nullptr);
  auto reopened = engine::KeyValueStore::OpenFile(data / "prefs.sqlite3", error);
  ASSERT_TRUE(reopened) << error;
  EXPECT_EQ(reopened->Keys(), std::vector<std::string>{});
}

TEST_F(DevPanelsTest, GameplayPanelCountsAndJumpsBetweenLevels) {
  AddLoader();
  PlayerInfoPrefs::LevelComplete().SetValue(6);
  auto* go = engine::GameObject::CreateInactive("Gameplay");
  auto* panel = go->AddComponent<DevGameplayPanel>();
  panel->_levelCounter = AddLabel("Level");
  panel->_stageCounter = AddLabel("Stage");
  auto* prev = engine::GameObject::Create("Prev")->AddComponent<engine::Button>();
  auto* selection = engine::GameObject::Create("Select")->AddComponent<engine::Button>();
  auto* selector = engine::GameObject::CreateInactive("Selector");
  panel->_prevLevelButton = prev;
  panel->_stageSelectionButton = selection;
  panel->_stageSelector = selector;
  go->SetActive(true);
  EXPECT_EQ(panel->_levelCounter->text, "Level7");
  EXPECT_EQ(panel->_stageCounter->text, "Stage: " + InScene()[0]->name().substr(0, 1))
      << "the current location, without (Clone)";

  selection->onClick.Invoke();
  EXPECT_TRUE(selector->activeSelf());

  PlayerInfoPrefs::LevelComplete().SetValue(0);
  EXPECT_EQ(panel->_levelCounter->text, "Level1");
  prev->onClick.Invoke();
  EXPECT_EQ(PlayerInfoPrefs::LevelComplete().Value(), 0);
  EXPECT_EQ(loads, (std::vector<Load>{{1, false}})) << "no completed level: level 1 again";
  EXPECT_EQ(ScreensState::ScreenCurrent().Screen, AppScreen::Gameplay);

  Frames(5);
  loads.clear();
  panel->NextLevel();
  EXPECT_EQ(PlayerInfoPrefs::LevelComplete().Value(), 1);
  EXPECT_EQ(panel->_levelCounter->text, "Level2");
  EXPECT_EQ(loads, (std::vector<Load>{{2, false}}));

  Frames(5);
  loads.clear();
  panel->MainScreen();
  EXPECT_EQ(ScreensState::ScreenCurrent().Screen, AppScreen::Main);
  EXPECT_EQ(loads, (std::vector<Load>{{2, false}}));

  Frames(5);
  panel->CompleteStage();
  EXPECT_EQ(completed, 1);
}

TEST_F(DevPanelsTest, ResetStageReplaysTheLevelUpToTheCurrentStage) {
  AddLoader();
  auto* panel = engine::GameObject::Create("Gameplay")->AddComponent<DevGameplayPanel>();
  for (int32_t stages : {0, 2}) {
    SCOPED_TRACE(stages);
    Frames(5);
    GameEvents::SetStagesComplete(stages);
    loads.clear();
    completed = 0;
    panel->ResetStage();
    EXPECT_EQ(loads, (std::vector<Load>{{1, false}}));
    EXPECT_EQ(ScreensState::ScreenCurrent().Screen, AppScreen::Gameplay);
    engine::Application::Get().RunSeconds(0.35f);
    EXPECT_EQ(completed, 0);
    engine::Application::Get().RunSeconds(0.1f);
    EXPECT_EQ(completed, stages > 0 ? 1 : 0);
    engine::Application::Get().RunSeconds(1.0f);
    EXPECT_EQ(completed, stages);
  }
}

TEST_F(DevPanelsTest, StageSelectionListsEachLocationOnceAndLoadsItAlone) {
  AddLoader();
  ASSERT_EQ(InScene().size(), 2u);
  GameEvents::SetStagesComplete(1);
  const int32_t levelNumber = GameEvents::CurrentLevel()->LevelNumber;
  std::vector<GameLocation*> started;
  GameEvents::LocationStarted.Join(this + 1, [&](GameLocation* const& l) { started.push_back(l); });

  auto* go = engine::GameObject::CreateInactive("Selection");
  auto* content_ = engine::GameObject::Create("Content", go->transform());
  auto* back = engine::GameObject::Create("Back", go->transform())->AddComponent<engine::Button>();
  auto* panel = go->AddComponent<DevStageSelectionPanel>();
  panel->_content = content_->AddComponent<engine::RectTransform>();
  panel->_item = engine::Resources::LoadTemplate("ui/stage_item");
  ASSERT_TRUE(panel->_item);
  panel->_backButton = back;
  panel->_locationsConfig = engine::Resources::Load<LocationsConfig>("locations");
  go->SetActive(true);
  EXPECT_EQ(panel->LevelParent(), parent) << "where the loader builds its levels";

  std::vector<std::string> listed;
  std::vector<DevStageItem*> items;
  for (engine::Transform* child : content_->transform()->children()) {
    items.push_back(child->gameObject()->GetComponent<DevStageItem>());
    listed.push_back(items.back()->_stageName->text);
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"a", "b", "c"}));

  items[2]->_button->onClick.Invoke();
  Frames(2);
  std::vector<GameLocation*> now = InScene();
  ASSERT_EQ(now.size(), 1u) << "the level's locations are gone";
  EXPECT_EQ(now[0]->name(), "c(Clone)");
  EXPECT_EQ(now[0]->transform()->position(), engine::Vector3::zero());
  EXPECT_EQ(DevStageSelectionPanel::locationSelected.get(), now[0]);
  const auto& level = GameEvents::CurrentLevel();
  ASSERT_EQ(level->Locations.size(), 1u);
  EXPECT_EQ(level->Locations[0].IndexInPool(), DevStageSelectionPanel::kSelectedPoolIndex);
  EXPECT_EQ(level->Locations[0].Location(), now[0]);
  EXPECT_EQ(level->LevelNumber, levelNumber);
  EXPECT_FALSE(level->BonusLevel);
  EXPECT_EQ(GameEvents::StagesComplete(), 0);
  EXPECT_EQ(started, (std::vector<GameLocation*>{now[0]}));
  EXPECT_FALSE(go->activeSelf()) << "closed once loaded";

  go->SetActive(true);
  back->onClick.Invoke();
  EXPECT_FALSE(go->activeSelf());
}

}  // namespace

namespace {

TEST_F(DevPanelsTest, StageSelectionBeforeAnyLevelLoadsNothing) {
  parent = engine::GameObject::Create("Level")->transform();
  auto* go = engine::GameObject::CreateInactive("Selection");
  auto* panel = go->AddComponent<DevStageSelectionPanel>();
  panel->_locationsConfig = engine::Resources::Load<LocationsConfig>("locations");
  go->SetActive(true);
  engine::LogCapture log;
  panel->Load("a");
  Frames(3);
  EXPECT_EQ(engine::World::Get().objectCount(), 2u) << "nothing instantiated";
  EXPECT_FALSE(GameEvents::CurrentLevel());
  EXPECT_TRUE(log.Contains("only while a level is loaded"));
}

}  // namespace
