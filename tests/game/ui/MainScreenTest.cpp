#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/core/ScreensState.h"
#include "game/gameplay/HoleLaunchInputUI.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"
#include "game/ui/EnableButtons.h"
#include "game/ui/LaunchesLeftUI.h"
#include "game/ui/LevelPanel.h"
#include "game/ui/ScreenOnlyElement.h"
#include "game/ui/ScreenOnlyElementsController.h"
#include "game/ui/SoundButton.h"
#include "game/ui/TotalBlocksPanel.h"
#include "game/ui/TutorController.h"
#include "game/ui/VibrationButton.h"
#include "support/TestWorld.h"

using namespace Quillmoor;

namespace {

class MainScreenTest : public TestWorld {
 protected:
  // An inactive object with a text label, to add a component to before activating it.
  static engine::GameObject* Label(engine::Text** text) {
    auto* go = engine::GameObject::CreateInactive("Label");
    *text = go->AddComponent<engine::Text>();
    return go;
  }
};

TEST_F(MainScreenTest, LevelTitleFollowsProgressAndLoadedLevels) {
  engine::Text* text = nullptr;
  auto* go = Label(&text);
  go->AddComponent<LevelPanel>()->_text = text;
  go->SetActive(true);
  EXPECT_EQ(text->text, "LEVEL 1") << "a new player";

  LevelLoader::LevelInstantiated.Raise(std::make_shared<GameLevel>(7, false));
  EXPECT_EQ(text->text, "LEVEL 7");
  LevelLoader::LevelInstantiated.Raise(std::make_shared<GameLevel>(7, true));
  EXPECT_EQ(text->text, "BONUS LEVEL");

  PlayerInfoPrefs::LevelComplete().SetValue(4);
  for (int i = 0; i < 5; ++i) {
    go->SetActive(false);
    EXPECT_EQ(LevelLoader::LevelInstantiated.Count(), 0) << "listening while disabled";
    go->SetActive(true);
  }
  EXPECT_EQ(text->text, "LEVEL 5");
  EXPECT_EQ(LevelLoader::LevelInstantiated.Count(), 1);
}

TEST_F(MainScreenTest, SettingTogglesStoreOneOrZeroAndShowTheStoredState) {
  auto on = engine::Sprite::Create(engine::Texture::FromPixels(1, 1, {255, 255, 255, 255}, "on"));
  auto off = engine::Sprite::Create(engine::Texture::FromPixels(1, 1, {0, 0, 0, 255}, "off"));
  struct Case {
    int32_t stored;
    bool showsOn;
    int32_t afterClick;
  };
  const Case cases[] = {{1, true, 0}, {0, false, 1}, {2, false, 0}, {-1, false, 0}};
  struct Setting {
    const char* name;
    PrefsValue& (*value)();
    SettingToggleButton* (*add)(engine::GameObject*);
  };
  const Setting settings[] = {
      {"sound", &PlayerInfoPrefs::SoundSetting,
       [](engine::GameObject* g) -> SettingToggleButton* {
         return g->AddComponent<SoundButton>();
       }},
      {"vibration", &PlayerInfoPrefs::VibrationSetting,
       [](engine::GameObject* g) -> SettingToggleButton* {
         return g->AddComponent<VibrationButton>();
       }},
  };
  for (const Setting& s : settings) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(s.name) + " stored " + std::to_string(c.stored));
      ResetAll();
      s.value().SetValue(c.stored);
      auto* go = engine::GameObject::CreateInactive("Toggle");
      auto* image = go->AddComponent<engine::Image>();
      SettingToggleButton* button = s.add(go);
      button->_on = on;
      button->_off = off;
      button->_image = image;
      go->SetActive(true);
      Frame();
      EXPECT_EQ(image->sprite, c.showsOn ? on : off);
      button->OnClick();
      EXPECT_EQ(s.value().Value(), c.afterClick);
      EXPECT_EQ(image->sprite, c.afterClick == 1 ? on : off);
    }
  }
}

TEST_F(MainScreenTest, ShotsCounterShowsOnlyWhileLaunchesAreLimited) {
  engine::Text* text = nullptr;
  auto* go = Label(&text);
  go->AddComponent<LaunchesLeftUI>()->text = text;
  go->SetActive(true);
  EXPECT_FALSE(go->activeSelf()) << "unlimited launches";

  struct Step {
    std::optional<int32_t> value;
    bool shown;
    const char* text;
  };
  const Step steps[] = {{std::nullopt, false, ""},
                        {5, true, "SHOTS: 5"},
                        {4, true, "SHOTS: 4"},
                        {0, true, "SHOTS: 0"},
                        {std::nullopt, false, "SHOTS: 0"},
                        {3, true, "SHOTS: 3"}};
  for (const Step& s : steps) {
    GameEvents::SetLaunchesLeft(s.value);
    EXPECT_EQ(go->activeSelf(), s.shown) << s.text;
    EXPECT_EQ(text->text, s.text);
  }
}

TEST_F(MainScreenTest, BlocksCountOnlyWhileShownAndAreStoredAtStageEnds) {
  PlayerInfoPrefs::TotalBlocks().SetValue(1530);
  engine::Text* text = nullptr;
  auto* go = Label(&text);
  go->AddComponent<TotalBlocksPanel>()->_blocksCounter = text;
  go->SetActive(true);
  EXPECT_EQ(text->text, "BLOCKS: 1530");

  GameEvents::InvokeCollectBlock();
  GameEvents::InvokeCollectBlock();
  EXPECT_EQ(text->text, "BLOCKS: 1532");
  EXPECT_EQ(PlayerInfoPrefs::TotalBlocks().Value(), 1530) << "stored before the stage ends";
  GameEvents::InvokeLocationComplete();
  EXPECT_EQ(PlayerInfoPrefs::TotalBlocks().Value(), 1532);

  GameEvents::InvokeCollectBlock();
  go->SetActive(false);
  EXPECT_EQ(PlayerInfoPrefs::TotalBlocks().Value(), 1533) << "stored when hidden";
  GameEvents::InvokeCollectBlock();
  GameEvents::InvokeLocationFailed();
  EXPECT_EQ(PlayerInfoPrefs::TotalBlocks().Value(), 1533) << "counted while hidden";
  go->SetActive(true);
  EXPECT_EQ(text->text, "BLOCKS: 1533");
}

TEST_F(MainScreenTest, UnlockedButtonsAppearAfterTheFirstLevel) {
  auto* extra = engine::GameObject::Create("Shop");
  extra->SetActive(false);
  auto* go = engine::GameObject::CreateInactive("Buttons");
  go->AddComponent<EnableButtons>()->_buttons = {extra};
  go->SetActive(true);
  EXPECT_FALSE(extra->activeSelf()) << "a new player";

  PlayerInfoPrefs::LevelComplete().SetValue(1);
  EXPECT_FALSE(extra->activeSelf()) << "only when enabled again";
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(extra->activeSelf());
}

TEST_F(MainScreenTest, DragHintFadesInAfterItsDelayAndVanishesOnPress) {
  auto* surfaceGo = engine::GameObject::Create("Surface");
  auto* surface = surfaceGo->AddComponent<HoleLaunchInputUI>();
  auto* go = engine::GameObject::CreateInactive("Hint");
  auto* group = go->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  auto* hint = go->AddComponent<TutorController>();
  hint->_cGroup = group;
  hint->_input = surface;
  hint->_delay = 0.5f;
  hint->_appearTime = 0.5f;
  go->SetActive(true);

  Frames(20);  // a third of a second: still waiting
  EXPECT_EQ(group->alpha(), 0.0f);
  Frames(60);
  EXPECT_EQ(group->alpha(), 1.0f);
  surface->InputStarted.Raise();
  EXPECT_EQ(group->alpha(), 0.0f);

  // Shown again: a press during the delay still hides it at once.
  go->SetActive(false);
  go->SetActive(true);
  Frames(10);
  surface->InputStarted.Raise();
  Frames(80);
  EXPECT_EQ(group->alpha(), 0.0f);
}

TEST_F(MainScreenTest, ScreenElementsFollowFullScreenChangesAndPopups) {
  auto* root = engine::GameObject::CreateInactive("Screens");
  auto element = [&](const char* name, std::vector<AppScreen> screens) {
    auto* go = engine::GameObject::Create(name, root->transform());
    go->AddComponent<ScreenOnlyElement>()->activeScreens = std::move(screens);
    return go;
  };
  auto* home = element("Home", {AppScreen::Main});
  auto* hud = element("Hud", {AppScreen::Gameplay, AppScreen::LevelFailed});
  auto* shop = element("Shop", {AppScreen::Shop});
  shop->SetActive(true);
  root->AddComponent<ScreenOnlyElementsController>();
  root->SetActive(true);

  auto shown = [&] {
    std::string s;
    for (auto* go : {home, hud, shop})
      if (go->activeSelf()) s += go->name() + " ";
    return s;
  };
  EXPECT_EQ(shown(), "Home ");

  struct Step {
    const char* what;
    void (*act)();
    const char* shown;
  };
  const Step steps[] = {
      {"push gameplay", [] { ScreensState::PushScreen(AppScreen::Gameplay, true, false); }, "Hud "},
      {"shop popup over play", [] { ScreensState::PushScreen(AppScreen::Shop, true, true); },
       "Hud Shop "},
      {"popup popped", [] { ScreensState::PopScreen(true); }, "Hud "},
      {"defeat popup: the hud is one of its elements",
       [] { ScreensState::PushScreen(AppScreen::LevelFailed, true, true); }, "Hud "},
      {"popping it removes its elements, also those of the screen below",
       [] { ScreensState::PopScreen(true); }, ""},
      {"full-screen defeat", [] { ScreensState::PushScreen(AppScreen::LevelFailed, true, false); },
       "Hud "},
      {"back home", [] { ScreensState::PopScreenUntil(AppScreen::Main, true); }, "Home "},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(shown(), s.shown) << s.what;
  }
}

}  // namespace
