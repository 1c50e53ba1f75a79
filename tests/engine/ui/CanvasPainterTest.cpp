/*
 * Paints a label with and without an outline and compares the vertices that land in the draw list.
 * Fill and rim have different colours, so the vertices of each can be picked out by colour alone,
 * and their bounds, order and alpha then tell where the rim lies, what it is under and how it
 * fades.
 */
#include <algorithm>

#include "engine/render/CanvasDrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

using engine::CanvasDrawList;
using engine::Color;

class CanvasPainterTest : public UiFixture {};

struct Extent {
  int vertices = 0;
  // The bounds start inside out, so the first matching vertex replaces all four; with no match
  // they mean nothing and vertices is 0.
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  int firstIndex = -1, lastIndex = -1;
  float alpha = -1;
};

// The vertices drawn in `rgb`: how many, where, in which order, with which alpha.
Extent Of(const CanvasDrawList& list, Color rgb) {
  Extent e;
  const auto& vs = list.vertices();
  for (size_t i = 0; i < vs.size(); ++i) {
    const auto& v = vs[i];
    // Alpha is left out of the match, so a faded label is still found by its colour.
    if (std::abs(v.r - rgb.r) > 1e-3f || std::abs(v.g - rgb.g) > 1e-3f ||
        std::abs(v.b - rgb.b) > 1e-3f)
      continue;
    ++e.vertices;
    e.x0 = std::min(e.x0, v.x);
    e.x1 = std::max(e.x1, v.x);
    e.y0 = std::min(e.y0, v.y);
    e.y1 = std::max(e.y1, v.y);
    if (e.firstIndex < 0) e.firstIndex = static_cast<int>(i);
    e.lastIndex = static_cast<int>(i);
    // Holds the alpha of the last matching vertex, not an average.
    e.alpha = v.a;
  }
  return e;
}

TEST_F(CanvasPainterTest, AnOutlinedLabelDrawsItsRimUnderTheGlyphsAtTheLabelsAlpha) {
  engine::Screen::SetSize(1080, 1920);  // canvas scale 1: canvas units are pixels
  auto* canvas = MakeCanvas();
  auto* go = engine::GameObject::Create("Label", canvas->transform());
  go->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 200});
  auto* text = go->AddComponent<engine::Text>();
  text->text = "WOW!";
  text->fontSize = 100;
  text->color = {1, 1, 0, 1};
  // The group halves the label's own alpha of 1, hence the 0.5 expected for both fill and rim.
  canvas->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  const Color rim{0, 0, 1, 1};

  CanvasDrawList plain;
  engine::CanvasPainter::Paint(plain);
  Extent glyphs = Of(plain, text->color);
  ASSERT_GT(glyphs.vertices, 0);
  EXPECT_EQ(Of(plain, rim).vertices, 0) << "no rim without a width";

  text->outlineColor = rim;
  text->outlineWidth = 6;
  CanvasDrawList outlined;
  engine::CanvasPainter::Paint(outlined);
  Extent fill = Of(outlined, text->color);
  Extent edge = Of(outlined, rim);
  EXPECT_EQ(fill.vertices, glyphs.vertices);
  ASSERT_GT(edge.vertices, 0);
  EXPECT_LT(edge.lastIndex, fill.firstIndex) << "the rim is drawn first, under the glyphs";
  // Each difference is positive when the rim lies outside the fill: glyphs starting at x = 100
  // need a rim that starts near 94.
  for (float grow : {fill.x0 - edge.x0, edge.x1 - fill.x1, fill.y0 - edge.y0, edge.y1 - fill.y1})
    EXPECT_NEAR(grow, 6.0f, 0.5f) << "the rim reaches out by its width on every side";
  EXPECT_FLOAT_EQ(fill.alpha, 0.5f);
  EXPECT_FLOAT_EQ(edge.alpha, 0.5f) << "the rim fades with its label";
}

}  // namespace
}  // namespace ui_test
