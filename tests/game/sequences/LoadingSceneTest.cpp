#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/SceneLoader.h"
#include "engine/sdk/FakeAdSdk.h"
#include "engine/ui/Button.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/services/Advertising.h"
#include "support/TestWorld.h"

namespace {

// The shipped loading scene in front of the shipped game scene.
class LoadingSceneTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::sdk::AdSdk::SetInstance(&ads);
    engine::SceneLoader::Reset();
    engine::Resources::Clear();
    engine::Resources::SetContentRoot(QUILLMOOR_SOURCE_DIR "/content");
  }
  void TearDown() override {
    TestWorld::TearDown();
    engine::sdk::AdSdk::SetInstance(nullptr);
    engine::SceneLoader::Reset();
    engine::Resources::Clear();
  }

  static engine::GameObject* Find(const std::string& name) {
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
      for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects())
        for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
          if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
  }
  static bool GameStarted() {
    for (int i = 0; i < 300 && !GameEvents::CurrentLocation(); ++i) Frame();
    return GameEvents::CurrentLocation() != nullptr;
  }

  engine::sdk::FakeAdSdk ads;
};

TEST_F(LoadingSceneTest, AFirstStartHoldsForThePrivacyPolicyThenLoadsTheGame) {
  ASSERT_NE(engine::SceneLoader::LoadScene(0), nullptr);
  Frames(30);
  engine::GameObject* panel = Find("PrivacyPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_EQ(Find("MainCamera"), nullptr) << "the game waits for the acceptance";
  const int32_t mode = PlayerInfoPrefs::LimitedLaunchesMode().Value();
  EXPECT_TRUE(mode == 1 || mode == 2);
  EXPECT_TRUE(ads.consents.empty());

  Find("AcceptPrivacyButton")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(ads.consents, (std::vector<bool>{true}));
  EXPECT_EQ(PlayerInfoPrefs::PrivacyPolicy().Value(), 1);
  ASSERT_TRUE(GameStarted());
  EXPECT_EQ(Find("PrivacyPanel"), nullptr) << "the loading scene is gone";
  EXPECT_EQ(ads.inits, 1) << "one ad module, started by the loading scene";
  auto* module = Modules::Advertising::Advertising::Instance();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->gameObject()->scene(), &engine::SceneManager::KeptScene());
  EXPECT_EQ(PlayerInfoPrefs::LimitedLaunchesMode().Value(), mode);
}

TEST_F(LoadingSceneTest, ALaterStartShowsNoPrivacyPanel) {
  PlayerInfoPrefs::PrivacyPolicy().SetValue(1);
  PlayerInfoPrefs::LimitedLaunchesMode().SetValue(2);
  ASSERT_NE(engine::SceneLoader::LoadScene(0), nullptr);
  bool panelShown = false;
  for (int i = 0; i < 300 && !GameEvents::CurrentLocation(); ++i) {
    Frame();
    engine::GameObject* panel = Find("PrivacyPanel");
    panelShown = panelShown || (panel && panel->activeInHierarchy());
  }
  ASSERT_NE(GameEvents::CurrentLocation(), nullptr);
  EXPECT_FALSE(panelShown);
  EXPECT_TRUE(ads.consents.empty()) << "consent is handed over only when accepted";
  EXPECT_EQ(PlayerInfoPrefs::LimitedLaunchesMode().Value(), 2);
}

}  // namespace
