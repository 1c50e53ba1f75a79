/*
 * Draws nine-slice sprites into a canvas draw list and checks the vertices that come out, then
 * follows a border from the text stored in a PNG to the loaded sprite. The geometry tests build
 * plain white textures in memory and reduce the list to its distinct coordinates, so they state
 * where the cuts fall without depending on vertex order. The last test reads the project's content
 * directory through the shared resource cache.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/render/PngText.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// The image is 128 pixels square, so a border of 32 cuts it at u and v 0.25 and 0.75, values a
// float holds exactly.
std::shared_ptr<Sprite> Bordered(float border) {
  auto texture = Texture::FromPixels(128, 128, std::vector<uint8_t>(128 * 128 * 4, 255), "t");
  auto sprite = Sprite::Create(texture);
  EXPECT_TRUE(sprite->SetBorder({border, border, border, border}));
  return sprite;
}

// The distinct x and y positions, and u and v coordinates, of the list's vertices.
struct Grid {
  // Sets drop the duplicates that neighbouring cells share: a full slicing leaves four values on
  // each axis, and a collapsed middle leaves three.
  std::set<float> xs, ys, us, vs;
};

Grid GridOf(const CanvasDrawList& list) {
  Grid g;
  for (const auto& v : list.vertices()) {
    g.xs.insert(v.x);
    g.ys.insert(v.y);
    g.us.insert(v.u);
    g.vs.insert(v.v);
  }
  return g;
}

TEST(SlicedSpriteTest, CornersKeepTheirShapeAndOnlyTheMiddleStretches) {
  auto sprite = Bordered(32);
  struct Case {
    const char* name;
    Rect rect;
    float scale;
    std::set<float> xs, ys;
  } cases[] = {
      // A pill: the corners at the scale of its height.
      {"wide", {10, 20, 400, 100}, 100.0f / 128, {10, 35, 385, 410}, {20, 45, 95, 120}},
      // Too small for the border at its scale: the border shrinks to fit, both ways alike.
      {"small", {0, 0, 40, 200}, 1.0f, {0, 20, 40}, {0, 20, 180, 200}},
  };
  // In the wide case the border is 32 * 100 / 128 = 25, so the cuts are at 10 + 25 = 35 and 410 -
  // 25 = 385. In the small case two borders of 32 need 64 but the width is 40, so both axes use
  // 20: x loses its middle and y still stretches from 20 to 180.
  for (const Case& c : cases) {
    CanvasDrawList list;
    list.DrawSlicedSprite(c.rect, Color::white(), *sprite, c.scale);
    Grid g = GridOf(list);
    EXPECT_EQ(g.xs, c.xs) << c.name;
    EXPECT_EQ(g.ys, c.ys) << c.name;
    // Every cell samples its own part of the image: the border's quarter at each edge.
    EXPECT_EQ(g.us, (std::set<float>{0.0f, 0.25f, 0.75f, 1.0f})) << c.name;
    EXPECT_EQ(g.vs, (std::set<float>{0.0f, 0.25f, 0.75f, 1.0f})) << c.name;
    ASSERT_EQ(list.commands().size(), 1u) << "one texture, one draw call";
  }
}

TEST(SlicedSpriteTest, ABorderThatDoesNotFitIsRefusedAndTheSpriteDrawsWhole) {
  auto texture = Texture::FromPixels(64, 32, std::vector<uint8_t>(64 * 32 * 4, 255), "t");
  auto sprite = Sprite::Create(texture);
  // A refused border must leave nothing behind: after both calls the sprite still has none, and
  // that is why the draw below gives a single quad.
  EXPECT_FALSE(sprite->SetBorder({40, 0, 40, 0}));
  EXPECT_FALSE(sprite->SetBorder({-1, 0, 0, 0}));
  EXPECT_FALSE(sprite->border().any());
  CanvasDrawList list;
  list.DrawSlicedSprite({0, 0, 100, 50}, Color::white(), *sprite, 1.0f);
  EXPECT_EQ(list.vertices().size(), 4u) << "one quad";
}

TEST(SlicedSpriteTest, TheShippedPanelSaysItsBorderAndLoadsSliced) {
  const std::string panel = QUILLMOOR_SOURCE_DIR "/content/textures/ui/panel.png";
  // A missing text becomes an empty string here, so it shows up as a failed comparison instead of
  // a read of an empty optional.
  EXPECT_EQ(PngText::Find(panel, "sprite-border").value_or(""), "32 32 32 32");
  EXPECT_FALSE(PngText::Find(panel, "other").has_value());
  EXPECT_FALSE(
      PngText::Find(QUILLMOOR_SOURCE_DIR "/content/textures/ui/star.png", "sprite-border"));
  EXPECT_FALSE(PngText::Find(QUILLMOOR_SOURCE_DIR "/content/build.json", "sprite-border"))
      << "no PNG";
  EXPECT_FALSE(PngText::Find("/nonexistent/file.png", "sprite-border"));

  // The cache is shared by the whole process, so it is emptied before the load, to read the panel
  // from this content root, and again afterwards.
  Resources::Clear();
  Resources::SetContentRoot(QUILLMOOR_SOURCE_DIR "/content");
  auto sprite = Resources::Load<Sprite>("ui/panel");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->border().left, 32.0f);
  EXPECT_EQ(sprite->border().top, 32.0f);
  Resources::Clear();
}

}  // namespace
