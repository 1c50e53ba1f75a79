#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/Font.h"

namespace engine {

std::u32string TextLayout::DecodeUtf8(std::string_view s) {
  std::u32string out;
  DecodeUtf8(s, out);
  return out;
}

void TextLayout::DecodeUtf8(std::string_view s, std::u32string& out) {
  out.clear();
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    size_t extra = 0;
    char32_t cp = 0;
    if ((c >> 5) == 0x6) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c >> 4) == 0xE) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c >> 3) == 0x1E) {
      extra = 3;
      cp = c & 0x07;
    }
    bool ok = extra != 0;
    for (size_t k = 1; ok && k <= extra; ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        ok = false;
      } else {
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
      }
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
}

TextLayout::TextLayout(const Font& font, std::string_view utf8, float size, float maxWidth,
                       float lineSpacing) {
  Layout(font, utf8, size, maxWidth, lineSpacing);
}

void TextLayout::Layout(const Font& font, std::string_view utf8, float size, float maxWidth,
                        float lineSpacing) {
  DecodeUtf8(utf8, text_);
  lines_.clear();
  lineHeight_ = font.LineHeight(size) * lineSpacing;
  const bool wrap = maxWidth > 0;
  // A little slack so a text measured at its own width does not wrap on round-off.
  const float limit = maxWidth + 0.01f;

  auto advanceAt = [&](size_t i) {
    float a = font.Advance(text_[i], size);
    if (i + 1 < text_.size()) a += font.Kerning(text_[i], text_[i + 1], size);
    return a;
  };
  auto widthOf = [&](size_t begin, size_t end) {
    while (end > begin && text_[end - 1] == U' ') --end;
    float w = 0;
    for (size_t i = begin; i < end; ++i)
      w += (i + 1 < end ? advanceAt(i) : font.Advance(text_[i], size));
    return w;
  };

  size_t lineStart = 0;
  size_t lastBreak = std::string::npos;  // index just after a space
  float width = 0;
  for (size_t i = 0; i <= text_.size(); ++i) {
    if (i == text_.size() || text_[i] == U'\n') {
      lines_.push_back({lineStart, i, widthOf(lineStart, i)});
      lineStart = i + 1;
      lastBreak = std::string::npos;
      width = 0;
      continue;
    }
    char32_t c = text_[i];
    float a = font.Advance(c, size);
    if (wrap && c != U' ' && width + a > limit && i > lineStart) {
      size_t breakAt = lastBreak != std::string::npos ? lastBreak : i;
      lines_.push_back({lineStart, breakAt, widthOf(lineStart, breakAt)});
      lineStart = breakAt;
      while (lineStart < i && text_[lineStart] == U' ') ++lineStart;
      lastBreak = std::string::npos;
      width = 0;
      for (size_t k = lineStart; k < i; ++k) width += advanceAt(k);
    }
    width += advanceAt(i);
    if (c == U' ') lastBreak = i + 1;
  }

  float widest = 0;
  for (const Line& l : lines_) widest = std::max(widest, l.width);
  float height = lines_.empty() ? 0
                                : lineHeight_ * static_cast<float>(lines_.size() - 1) +
                                      font.Ascent(size) - font.Descent(size);
  size_ = {widest, height};
}

}  // namespace engine
