#include "engine/render/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kFontDirectory = "/usr/share/fonts/truetype/dejavu/";

// Characters every atlas holds from the start, so ordinary texts never trigger a rebuild.
std::vector<char32_t> BaseCharacters() {
  std::vector<char32_t> cps;
  for (char32_t c = 0x20; c < 0x7F; ++c) cps.push_back(c);
  return cps;
}

}  // namespace

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("font cannot be read: " + path);
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  font->info_ = std::make_unique<stbtt_fontinfo>();
  const unsigned char* data = font->data_.data();
  int offset = font->data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
  if (offset < 0 || stbtt_InitFont(font->info_.get(), data, offset) == 0) {
    Log::Error("not a font: " + path);
    return nullptr;
  }
  stbtt_GetFontVMetrics(font->info_.get(), &font->ascent_, &font->descent_, &font->lineGap_);
  font->SetName(path);
  return font;
}

std::shared_ptr<Font> Font::Named(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Font>> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  // Names come from content: keep them to a plain file name inside the font directory.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos) {
    Log::Error("bad font name: '" + name + "'");
    return nullptr;
  }
  auto font = Load(kFontDirectory + name + ".ttf");
  if (font) {
    font->SetName(name);
    cache.emplace(name, font);
  }
  return font;
}

float Font::ScaleFor(float size) const {
  return stbtt_ScaleForMappingEmToPixels(info_.get(), size);
}

float Font::Ascent(float size) const {
  return static_cast<float>(ascent_) * ScaleFor(size);
}

float Font::Descent(float size) const {
  return static_cast<float>(descent_) * ScaleFor(size);
}

float Font::LineHeight(float size) const {
  return static_cast<float>(ascent_ - descent_ + lineGap_) * ScaleFor(size);
}

float Font::Advance(char32_t codepoint, float size) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(info_.get(), static_cast<int>(codepoint), &advance, &bearing);
  return static_cast<float>(advance) * ScaleFor(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
  int k =
      stbtt_GetCodepointKernAdvance(info_.get(), static_cast<int>(left), static_cast<int>(right));
  return static_cast<float>(k) * ScaleFor(size);
}

bool Font::HasGlyph(char32_t codepoint) const {
  return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint)) != 0;
}

std::shared_ptr<FontAtlas> Font::AtlasFor(float size, const std::u32string& text) const {
  int px = std::clamp(static_cast<int>(std::lround(size)), 4, 256);
  auto& atlas = atlases_[px];
  auto needed = [&](char32_t c) { return c >= 0x20 && !(atlas && atlas->Has(c)) && HasGlyph(c); };
  // The usual case, every glyph baked already, allocates nothing.
  if (atlas && std::none_of(text.begin(), text.end(), needed)) return atlas;
  std::vector<char32_t> wanted = atlas ? atlas->codepoints() : BaseCharacters();
  bool missing = !atlas;
  for (char32_t c : text) {
    if (!needed(c)) continue;
    if (std::find(wanted.begin(), wanted.end(), c) == wanted.end()) {
      wanted.push_back(c);
      missing = true;
    }
  }
  if (missing) {
    auto rebuilt = FontAtlas::Build(*this, px, wanted);
    if (rebuilt) atlas = rebuilt;
  }
  return atlas;
}

}  // namespace engine
