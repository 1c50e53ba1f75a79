#include <gtest/gtest.h>

#include <string>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/core/DevMode.h"
#include "game/devtools/DevStageItem.h"
#include "game/devtools/DevStageSelectionPanel.h"
#include "game/devtools/GameEventsLogger.h"
#include "support/TestWorld.h"

namespace {

// The shipped game scene: its developer tools show in a developer build and nowhere else.
class DevToolsSceneTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Resources::Clear();
    engine::Resources::SetContentRoot(QUILLMOOR_SOURCE_DIR "/content");
    ASSERT_NE(engine::SceneLoader::LoadScene("Game"), nullptr);
    for (int i = 0; i < 300 && !GameEvents::CurrentLocation(); ++i) Frame();
    ASSERT_NE(GameEvents::CurrentLocation(), nullptr);
    Frames(5);
  }
  void TearDown() override {
    TestWorld::TearDown();
    engine::SceneLoader::Reset();
    engine::Resources::Clear();
  }

  static engine::GameObject* Find(const std::string& path) {
    const size_t slash = path.find('/');
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
      if (root->name() != path.substr(0, slash)) continue;
      if (slash == std::string::npos) return root;
      if (engine::Transform* t = root->transform()->Find(path.substr(slash + 1)))
        return t->gameObject();
    }
    return nullptr;
  }
  static std::string Label(const std::string& path) {
    engine::GameObject* go = Find(path);
    engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
};

TEST_F(DevToolsSceneTest, ToolsShowOnlyInADeveloperBuild) {
  engine::GameObject* tools = Find("Canvas/DevTools");
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(tools->activeInHierarchy(), DevMode::On);
  // Hidden before its children woke: a shipped build runs none of them.
  EXPECT_EQ(Label("Canvas/DevTools/GameplayPanel/Level"), DevMode::On ? "Level1" : "");
  EXPECT_EQ(!Label("Canvas/DevTools/EventLog").empty(), true)
      << "the event log is written even while hidden";
  if (!DevMode::On) return;

  EXPECT_NE(Label("Canvas/DevTools/Fps"), "");
  EXPECT_EQ(Label("Canvas/DevTools/GameplayPanel/Stage").rfind("Stage: ", 0), 0u);
  Find("Canvas/DevTools/GameplayPanel/Stages")->GetComponent<engine::Button>()->onClick.Invoke();
  engine::GameObject* list = Find("Canvas/DevTools/StageSelection/List");
  ASSERT_TRUE(list->activeInHierarchy());
  EXPECT_GT(list->transform()->childCount(), 20);
  list->transform()
      ->children()[0]
      ->gameObject()
      ->GetComponent<DevStageItem>()
      ->_button->onClick.Invoke();
  Frames(3);
  ASSERT_TRUE(DevStageSelectionPanel::locationSelected);
  EXPECT_EQ(GameEvents::CurrentLocation(), DevStageSelectionPanel::locationSelected.get());
  EXPECT_EQ(GameEvents::CurrentLevel()->Locations.size(), 1u);
  EXPECT_FALSE(Find("Canvas/DevTools/StageSelection")->activeSelf());

  Find("Canvas/DevTools/DevButton")->GetComponent<engine::Button>()->onClick.Invoke();
  engine::GameObject* settings = Find("Canvas/DevTools/DevSettings(Clone)");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(Label("Canvas/DevTools/DevSettings(Clone)/Panel/Logger"), "Log Enabled");
  Find("Canvas/DevTools/DevSettings(Clone)/Panel/Buttons/StarsPlus")
      ->GetComponent<engine::Button>()
      ->onClick.Invoke();
  EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), 100);
  EXPECT_EQ(Label("Canvas/DevTools/Stars"), "Stars: 100");
  ASSERT_FALSE(Find("Canvas/ChestRoom")->activeSelf());
  Find("Canvas/DevTools/DevSettings(Clone)/Panel/Buttons/ChestRoom")
      ->GetComponent<engine::Button>()
      ->onClick.Invoke();
  EXPECT_TRUE(Find("Canvas/ChestRoom")->activeSelf()) << "the scene's chest room";
}

}  // namespace
