#include <gtest/gtest.h>

#include <string>

#include "engine/content/BuildSettings.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/sequences/AppLoading.h"
#include "game/sequences/GameplayTypeDraw.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

// A start scene with AppLoading, an inactive stand-in for the ad module and a progress bar,
// and a second scene for it to load.
class AppLoadingTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::SceneLoader::Reset();
    engine::Resources::Clear();
    engine::Resources::SetContentRoot(content.path());
    content.Write("build.json", R"({"scenes": ["Start", "Next"]})");
    content.Write("scenes/Start.json", R"({"roots": [
      {"name": "Ads", "active": false},
      {"name": "Bar", "components": [{"type": "RectTransform"},
                                     {"type": "Image", "fillAmount": 0.25}]},
      {"name": "Loader", "components": [{"type": "AppLoading", "targetFps": 45,
        "fillImage": {"ref": "Bar"}, "adModule": {"ref": "Ads"}}]}]})");
    content.Write("scenes/Next.json", R"({"roots": [{"name": "Game"}]})");
    engine::BuildSettings::Clear();
  }
  void TearDown() override {
    TestWorld::TearDown();
    engine::SceneLoader::Reset();
    engine::BuildSettings::Clear();
    engine::Resources::Clear();
  }

  static engine::GameObject* Root(const char* name) {
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
      for (engine::GameObject* go : engine::SceneManager::GetSceneAt(i).GetRootGameObjects())
        if (go->name() == name) return go;
    return nullptr;
  }
  static int LoggedModeLines(const engine::LogCapture& log) {
    int n = 0;
    for (const auto& e : log.entries())
      if (e.message == "1" || e.message == "2") ++n;
    return n;
  }

  TempDir content;
};

TEST_F(AppLoadingTest, StartsTheAdsThenLoadsTheGameSceneShowingItsProgress) {
  engine::LogCapture log;
  ASSERT_NE(engine::SceneLoader::LoadScene("Start"), nullptr);
  auto* bar = Root("Bar")->GetComponent<engine::Image>();
  Frame();
  const int32_t mode = PlayerInfoPrefs::LimitedLaunchesMode().Value();
  EXPECT_TRUE(mode == 1 || mode == 2) << mode;
  EXPECT_EQ(LoggedModeLines(log), 1);
  EXPECT_TRUE(Root("Ads")->activeSelf());
  EXPECT_EQ(engine::Application::Get().targetFrameRate, 0);
  auto* loading = Root("Loader")->GetComponent<Quillmoor::AppLoading>();
  Frame();
  Frame();
  ASSERT_NE(loading->loader(), nullptr) << "the load starts after two more frames";
  EXPECT_EQ(engine::Application::Get().targetFrameRate, 45);
  EXPECT_EQ(bar->fillAmount(), 0.25f) << "untouched until the load is under way";
  Frame();
  EXPECT_NE(bar->fillAmount(), 0.25f) << "the bar follows the load from the next frame";
  EXPECT_LE(bar->fillAmount(), loading->loader()->progress());
  for (int i = 0; i < 20 && !Root("Game"); ++i) Frame();
  ASSERT_NE(Root("Game"), nullptr);
  EXPECT_EQ(Root("Loader"), nullptr) << "the game scene replaces the loading scene";
  EXPECT_EQ(PlayerInfoPrefs::LimitedLaunchesMode().Value(), mode);
  EXPECT_EQ(LoggedModeLines(log), 1);
}

TEST_F(AppLoadingTest, AGameSceneThatDoesNotLoadEndsTheRunAsAFailure) {
  const std::string builds[] = {R"({"scenes": ["Start", "Next"]})", R"({"scenes": ["Start"]})"};
  for (const std::string& build : builds) {
    SCOPED_TRACE(build);
    engine::Application::Get().Reset();
    engine::BuildSettings::Clear();
    content.Write("build.json", build);
    content.Write("scenes/Next.json", R"({"roots": [{"name": "Game", "components": [)"
                                      R"({"type": "NoSuchType"}]}]})");
    ASSERT_NE(engine::SceneLoader::LoadScene("Start"), nullptr);
    for (int i = 0; i < 20 && !engine::Application::Get().quitRequested(); ++i) Frame();
    // Waiting would wait for ever.
    EXPECT_TRUE(engine::Application::Get().quitRequested());
    EXPECT_TRUE(engine::Application::Get().failed());
    EXPECT_NE(Root("Loader"), nullptr) << "the loading scene stays while the run ends";
  }
}

TEST_F(AppLoadingTest, AStoredGameplayTypeIsNeverDrawnAgain) {
  for (int32_t stored : {1, 2}) {
    SCOPED_TRACE(stored);
    PlayerInfoPrefs::LimitedLaunchesMode().SetValue(stored);
    engine::LogCapture log;
    for (int i = 0; i < 20; ++i) Quillmoor::GameplayTypeDraw::ChooseOnce();
    EXPECT_EQ(PlayerInfoPrefs::LimitedLaunchesMode().Value(), stored);
    EXPECT_EQ(LoggedModeLines(log), 0);
  }
}

TEST_F(AppLoadingTest, FirstStartsDrawEitherTypeAboutHalfTheTime) {
  engine::Random::InitState(7);
  int limited = 0;
  constexpr int kInstalls = 400;
  for (int i = 0; i < kInstalls; ++i) {
    PlayerInfoPrefs::LimitedLaunchesMode().SetValue(0);
    Quillmoor::GameplayTypeDraw::ChooseOnce();
    const int32_t mode = PlayerInfoPrefs::LimitedLaunchesMode().Value();
    ASSERT_TRUE(mode == 1 || mode == 2) << mode;
    if (mode == 2) ++limited;
    EXPECT_EQ(PlayerInfoPrefs::LimitedLaunches(), mode == 2);
  }
  EXPECT_GT(limited, kInstalls * 2 / 5);
  EXPECT_LT(limited, kInstalls * 3 / 5);
}

}  // namespace
