#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameplayPraiseText.h"
#include "game/levels/LocationThemeConfig.h"
#include "game/levels/SubTheme.h"
#include "game/levels/ThemeController.h"
#include "game/ui/DefeatTimerComponent.h"
#include "game/ui/KeysCounter.h"
#include "game/ui/SettingsButton.h"
#include "game/ui/StageProgress.h"
#include "game/ui/chest/Key.h"
#include "scenario/GameScenario.h"
#include "support/Contrast.h"

// How the shipped screens draw what they show.
class LooksScenario : public GameScenario {
 protected:
  // The first component of its kind in the scene, on an inactive object too.
  template <class T>
  static T* FindAny() {
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
      for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects())
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
  }
};

// Praise pops up over the field in a random colour. It reads when its colour stands out from
// the floor, or when it has an outline at least a twentieth of its size thick, opaque, that
// stands out from both the floor and the colour: the eye then follows the rim.
TEST_F(LooksScenario, EveryPraiseColourReadsOnEveryThemesFloor) {
  StartGame(1);
  auto* praise = FindAny<GameplayPraiseText>();
  auto* themes = FindAny<ThemeController>();
  ASSERT_NE(praise, nullptr);
  ASSERT_NE(themes, nullptr);
  ASSERT_TRUE(praise->text);
  ASSERT_FALSE(praise->colors.empty());
  const engine::Text& text = *praise->text;
  const bool outlined =
      text.outlineWidth * 20.0f >= static_cast<float>(text.fontSize) && text.outlineColor.a >= 1.0f;
  constexpr float kReadable = 3.0f;

  int floors = 0;
  ASSERT_FALSE(themes->themeConfigs.empty());
  for (const auto& theme : themes->themeConfigs) {
    ASSERT_NE(theme, nullptr);
    std::vector<const SubTheme*> looks;
    for (const SubTheme& s : theme->subThemes) looks.push_back(&s);
    for (const SubTheme& s : theme->bonusSubThemes) looks.push_back(&s);
    for (const SubTheme* look : looks) {
      engine::Color floor = look->GetAssetFor(ThemeTarget::FieldFloor).Color();
      ++floors;
      for (engine::Color fill : praise->colors) {
        float plain = ContrastRatio(fill, floor);
        bool reads = plain >= kReadable ||
                     (outlined && ContrastRatio(text.outlineColor, floor) >= kReadable &&
                      ContrastRatio(fill, text.outlineColor) >= kReadable);
        EXPECT_TRUE(reads) << "colour " << fill.r << "," << fill.g << "," << fill.b
                           << " on the floor of " << look->Id() << ": " << plain << ":1"
                           << (outlined ? ", outline too close" : ", no outline");
      }
    }
  }
  EXPECT_GE(floors, 3);
}

// The HUD's key row draws a slot the player has not filled as the chest room draws a spent
// key, and a filled one as the chest room's key to spend.
TEST_F(LooksScenario, EmptyKeySlotsLookLikeTheChestRoomsSpentKeys) {
  StartGame(1);
  auto* counter = FindAny<Quillmoor::KeysCounter>();
  auto* chestKey = FindAny<Chest::Key>();
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(chestKey, nullptr);
  ASSERT_TRUE(chestKey->_keyEnabled && chestKey->_keyDisabled);
  const engine::Image& lit = *chestKey->_keyEnabled;
  const engine::Image& spent = *chestKey->_keyDisabled;
  ASSERT_EQ(counter->_keys.size(), 3u);
  auto picture = [](const engine::Image& image) {
    return image.sprite && image.sprite->texture() ? image.sprite->texture()->path() : "";
  };
  for (int keys = 0; keys <= 3; ++keys) {
    counter->Show(keys);
    for (int i = 0; i < 3; ++i) {
      const engine::Image& slot = *counter->_keys[static_cast<size_t>(i)];
      const engine::Image& like = i < keys ? lit : spent;
      SCOPED_TRACE(std::to_string(keys) + " keys, slot " + std::to_string(i + 1));
      EXPECT_EQ(picture(slot), picture(like));
      EXPECT_EQ(slot.color, like.color);
    }
  }
}

// The defeat countdown empties a picture of its own, not the settings button's gear.
TEST_F(LooksScenario, TheDefeatCountdownEmptiesItsOwnPicture) {
  StartGame(1);
  auto* timer = FindAny<Quillmoor::DefeatTimerComponent>();
  auto* settings = FindAny<Quillmoor::SettingsButton>();
  ASSERT_NE(timer, nullptr);
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(timer->_gear);
  const engine::Image& ring = *timer->_gear;
  auto* gear = settings->gameObject()->GetComponent<engine::Image>();
  ASSERT_NE(gear, nullptr);
  ASSERT_TRUE(ring.sprite && ring.sprite->texture() && gear->sprite && gear->sprite->texture());
  EXPECT_NE(ring.sprite->texture()->path(), gear->sprite->texture()->path());
  EXPECT_EQ(ring.type, engine::Image::Type::Filled);
  EXPECT_EQ(ring.fillMethod, engine::Image::FillMethod::Radial360);
}

// Every level the game composes, ordinary or bonus, has a dot for each of its stages.
TEST_F(LooksScenario, TheStageDotsHoldEveryShippedLevel) {
  StartGame(1);
  auto* progress = FindAny<Quillmoor::StageProgress>();
  ASSERT_NE(progress, nullptr);
  auto config = Config();
  for (int n = 1; n <= 200; ++n)
    for (bool bonus : {false, true}) {
      size_t stages = 0;
      for (auto&& stage : config->LocationsForLevel(
               n, [](int32_t) { return std::vector<int32_t>{}; }, bonus)) {
        (void)stage;
        ++stages;
      }
      ASSERT_LE(stages, progress->_dots.size()) << "level " << n << (bonus ? " bonus" : "");
    }
  // The first level is on screen: its dots show it.
  EXPECT_EQ(progress->Stages(), static_cast<int32_t>(GameEvents::CurrentLevel()->Locations.size()));
  EXPECT_EQ(progress->Done(), 0);
}
