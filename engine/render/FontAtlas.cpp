#include "engine/render/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Font.h"

namespace engine {

std::shared_ptr<FontAtlas> FontAtlas::Build(const Font& font, int pixelSize,
                                            const std::vector<char32_t>& codepoints) {
  auto atlas = std::make_shared<FontAtlas>();
  atlas->pixelSize_ = pixelSize;
  atlas->codepoints_ = codepoints;
  std::vector<int> cps(codepoints.begin(), codepoints.end());
  std::vector<stbtt_packedchar> packed(cps.size());

  // Start from the glyphs' own boxes and grow until they fit: a generous guess would leave
  // most of a large atlas empty, and the texture's memory with it.
  const int padding = 2;
  const float scale = font.ScaleFor(static_cast<float>(pixelSize));
  double area = 0;
  for (int cp : cps) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&font.info(), cp, scale, scale, &x0, &y0, &x1, &y1);
    area += static_cast<double>(x1 - x0 + padding) * static_cast<double>(y1 - y0 + padding);
  }
  int width = 64, height = 64;
  while (static_cast<double>(width) * height < area * 1.1) (width <= height ? width : height) *= 2;
  std::vector<unsigned char> alpha;
  for (;;) {
    alpha.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    stbtt_pack_context ctx;
    if (stbtt_PackBegin(&ctx, alpha.data(), width, height, 0, padding, nullptr) == 0)
      return nullptr;
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
    range.array_of_unicode_codepoints = cps.data();
    range.num_chars = static_cast<int>(cps.size());
    range.chardata_for_range = packed.data();
    int ok = stbtt_PackFontRanges(&ctx, font.info().data, 0, &range, 1);
    stbtt_PackEnd(&ctx);
    if (ok != 0) break;
    if (width >= 4096 && height >= 4096) {
      Log::Error("font atlas overflow at size " + std::to_string(pixelSize));
      return nullptr;
    }
    (width <= height ? width : height) *= 2;
  }

  atlas->texture_ = Texture::FromAlpha(width, height, std::move(alpha),
                                       font.name() + " " + std::to_string(pixelSize));
  atlas->texture_->mipmaps = false;
  atlas->texture_->wrap = Texture::Wrap::Clamp;

  const float iw = 1.0f / static_cast<float>(width), ih = 1.0f / static_cast<float>(height);
  for (size_t i = 0; i < cps.size(); ++i) {
    const stbtt_packedchar& p = packed[i];
    Glyph g;
    g.x0 = p.xoff;
    g.y0 = p.yoff;
    g.x1 = p.xoff2;
    g.y1 = p.yoff2;
    g.s0 = static_cast<float>(p.x0) * iw;
    g.t0 = static_cast<float>(p.y0) * ih;
    g.s1 = static_cast<float>(p.x1) * iw;
    g.t1 = static_cast<float>(p.y1) * ih;
    atlas->glyphs_[codepoints[i]] = g;
  }
  return atlas;
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  return it == glyphs_.end() ? nullptr : &it->second;
}

}  // namespace engine
