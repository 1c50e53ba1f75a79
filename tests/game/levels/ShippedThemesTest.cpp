#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/levels/LocationThemeConfig.h"
#include "game/levels/ThemeController.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class ShippedThemesTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Resources::Clear();
    Resources::SetContentRoot(QUILLMOOR_SOURCE_DIR "/content");
  }
  void TearDown() override {
    TestWorld::TearDown();
    Resources::Clear();
  }
};

// A sub-theme without an asset for a slot that one of its theme's pieces uses stops the
// dressing of every level that draws it; the validator cannot see that, so try every pair.
TEST_F(ShippedThemesTest, EveryLookCoversEverySlotItsPiecesUse) {
  PlayerInfoPrefs::SelectedHole().SetValue(std::string("classic"));
  auto rig = Resources::LoadTemplate("hole/hole_rig");
  ASSERT_TRUE(rig);
  std::vector<GameObject*> shared = {rig->Instantiate()};

  int themes = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(QUILLMOOR_SOURCE_DIR "/content/assets/themes")) {
    const std::string name = "themes/" + entry.path().stem().string();
    SCOPED_TRACE(name);
    auto theme = Resources::Load<LocationThemeConfig>(name);
    ASSERT_TRUE(theme);
    ++themes;
    std::vector<GameObject*> pieces = shared;
    for (const auto* list : {&theme->FieldShapes(), &theme->LocationBackground(), &theme->Decor()})
      for (const auto& t : *list) pieces.push_back(t->Instantiate());
    for (const auto* looks : {&theme->subThemes, &theme->bonusSubThemes}) {
      for (const SubTheme& look : *looks) {
        LogCapture log;
        for (GameObject* piece : pieces)
          EXPECT_TRUE(ThemeController::ApplySubTheme(piece, look)) << look.Id();
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << look.Id();
      }
    }
    for (size_t i = shared.size(); i < pieces.size(); ++i) Object::Destroy(pieces[i]);
    Frame();
  }
  EXPECT_GE(themes, 3);
}

}  // namespace
