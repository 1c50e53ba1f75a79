/*
 * Writes small JSON and PNG files into a content folder, loads them through Resources and checks
 * the objects that come out. Between them the tests cover how fields are filled and defaulted,
 * that an asset referenced from several places is one shared object, and that a value failing a
 * check is reported without stopping the load.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <vector>

#include "engine/content/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/engine/content/TestTypes.h"
#include "tests/support/ContentTest.h"

namespace {

class AssetTest : public ContentTest {
 protected:
  void WritePng(const std::string& relative, int w, int h) {
    // stbi_write_png only opens the file and makes no folders, so the path is first written
    // through content.Write and then overwritten with the image.
    content.Write(relative, "");
    // Four bytes a pixel, all 200: a 4x2 image takes 32 bytes in rows of 16, which is the stride
    // passed below.
    std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 4), 200);
    stbi_write_png((content / relative).c_str(), w, h, 4, pixels.data(), w * 4);
  }
};

TEST_F(AssetTest, ConfigAssetReadsEveryKindOfFieldAndSharesWhatItReferences) {
  WritePng("textures/icons/star.png", 4, 2);
  content.Write("assets/child.json", R"({"type": "TestConfig", "gravity": 1})");
  content.Write("assets/cfg.json", R"({
    "type": "TestConfig",
    "gravity": 3.5,
    "mode": "Wild",
    "points": [{"x": 1, "y": 2}, {"x": 3}],
    "steps": [{"type": "TestSay", "text": "hi"}, {"type": "TestWait", "seconds": 2}],
    "children": {"zeta": {"asset": "child"}, "alpha": {"asset": "child"}},
    "icon": {"asset": "icons/star"}
  })");

  auto cfg = engine::Resources::Load<TestConfig>("cfg");
  ASSERT_TRUE(cfg);
  // Compares the pointers, so a second load that built an equal copy would fail.
  EXPECT_EQ(cfg, engine::Resources::Load<TestConfig>("cfg")) << "loaded once and shared";
  EXPECT_EQ(engine::Resources::PathOf(cfg.get()), "cfg");
  EXPECT_EQ(cfg->name(), "cfg");
  EXPECT_FLOAT_EQ(cfg->gravity, 3.5f);
  EXPECT_EQ(cfg->mode, TestMode::Wild);
  ASSERT_EQ(cfg->points.size(), 2u);
  EXPECT_EQ(cfg->points[1].x, 3);
  EXPECT_EQ(cfg->points[1].y, 0) << "a member left out keeps its default";
  ASSERT_EQ(cfg->steps.size(), 2u);
  EXPECT_EQ(cfg->steps[0]->Label(), "say hi");
  EXPECT_EQ(cfg->steps[1]->Label(), "wait 2");

  std::vector<std::string> keys;
  for (const auto& [key, value] : cfg->children) keys.push_back(key);
  // The keys are written in reverse alphabetical order on purpose: a container that sorted them
  // would give alpha first.
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha"})) << "authored order";
  // Both entries name child.json, so they must hold the very same object and not two copies of it.
  EXPECT_EQ(*cfg->children.Find("zeta"), *cfg->children.Find("alpha"));
  EXPECT_FLOAT_EQ((*cfg->children.Find("alpha"))->gravity, 1.0f);

  ASSERT_TRUE(cfg->icon);
  // The file is an image, yet the field takes a sprite: its rect is as wide as the 4x2 picture,
  // and its texture is the one that loading the same path as a Texture gives.
  EXPECT_EQ(cfg->icon->rect().width, 4.0f);
  EXPECT_EQ(cfg->icon->texture(), engine::Resources::Load<engine::Texture>("icons/star"));
}

// Errors and problems are separate lists. An error means that nothing loads; a limit of 500 where
// the check allows 100 lands only in problems, and the asset is still returned.
TEST_F(AssetTest, ACheckFindingIsReportedButTheAssetStillLoads) {
  content.Write("assets/cfg.json", R"({"type": "TestConfig", "limit": 500})");
  engine::ContentErrors errors, problems;
  EXPECT_TRUE(engine::Resources::LoadAsset("cfg", errors, problems));
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(problems.Contains("assets/cfg.json: limit: above 100")) << problems.ToString();
}

TEST_F(AssetTest, MaterialTakesColourAndTexture) {
  WritePng("textures/wood.png", 2, 2);
  content.Write("assets/materials/wood.json",
                R"({"type": "Material", "color": [1, 0.5, 0], "mainTexture": {"asset": "wood"}})");
  auto m = engine::Resources::Load<engine::Material>("materials/wood");
  ASSERT_TRUE(m);
  // The file gives three colour components, and the missing alpha becomes 1.
  EXPECT_EQ(m->color(), engine::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(m->mainTexture(), engine::Resources::Load<engine::Texture>("wood"));
}

}  // namespace
