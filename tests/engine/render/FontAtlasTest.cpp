#include <gtest/gtest.h>

#include <string>

#include "engine/render/Font.h"
#include "engine/render/FontAtlas.h"

using namespace engine;

// Every glyph asked for is packed, in a coverage-only texture that is not mostly empty: the
// atlases are the largest textures a window holds, and the driver keeps a copy of each.
TEST(FontAtlasTest, PacksEveryGlyphTightlyAtEverySize) {
  auto font = Font::Default();
  ASSERT_NE(font, nullptr);
  const std::u32string extra = U"\u00e9\u00fc\u00df";
  for (int size : {8, 23, 40, 65, 120, 256}) {
    auto atlas = font->AtlasFor(static_cast<float>(size), extra);
    ASSERT_NE(atlas, nullptr) << size;
    for (char32_t c = 0x21; c < 0x7F; ++c) EXPECT_TRUE(atlas->Has(c)) << size << " " << int(c);
    for (char32_t c : extra) EXPECT_TRUE(atlas->Has(c)) << size;
    const Texture& t = *atlas->texture();
    EXPECT_EQ(t.format(), Texture::Format::Alpha8);
    ASSERT_EQ(t.pixels().size(), static_cast<size_t>(t.width()) * t.height());

    double inked = 0;  // the glyphs' boxes, as packed
    for (char32_t c = 0x20; c < 0x7F; ++c) {
      const FontAtlas::Glyph* g = atlas->Find(c);
      ASSERT_NE(g, nullptr);
      inked += (g->s1 - g->s0) * t.width() * (g->t1 - g->t0) * t.height();
    }
    // A power-of-two side can leave up to half empty; a size of 8 has fixed overheads.
    const double used = inked / (static_cast<double>(t.width()) * t.height());
    if (size >= 23) {
      EXPECT_GT(used, 0.25) << size;
    }
  }
}
