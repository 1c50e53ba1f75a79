#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class Font;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Breaks a text into lines: at "\n", and at spaces (or, for a word longer than the line,
// between characters) where a line would grow past `maxWidth`. No wrapping when maxWidth <= 0.
class TextLayout {
 public:
  struct Line {
    size_t begin = 0;  // into codepoints(), end excluded
    size_t end = 0;
    float width = 0;  // without trailing spaces
  };

  TextLayout() = default;
  TextLayout(const Font& font, std::string_view utf8, float size, float maxWidth = 0,
             float lineSpacing = 1.0f);
  // Lays out anew, reusing this layout's buffers: nothing allocated once they have grown.
  void Layout(const Font& font, std::string_view utf8, float size, float maxWidth = 0,
              float lineSpacing = 1.0f);

  const std::u32string& codepoints() const { return text_; }
  const std::vector<Line>& lines() const { return lines_; }
  float lineHeight() const { return lineHeight_; }
  // Width of the widest line; height from the first line's top to the last line's bottom.
  Vector2 size() const { return size_; }

  static Vector2 Measure(const Font& font, std::string_view utf8, float size, float maxWidth = 0) {
    return TextLayout(font, utf8, size, maxWidth).size();
  }
  // Invalid or truncated sequences become U+FFFD.
  static std::u32string DecodeUtf8(std::string_view utf8);
  static void DecodeUtf8(std::string_view utf8, std::u32string& out);

 private:
  std::u32string text_;
  std::vector<Line> lines_;
  float lineHeight_ = 0;
  Vector2 size_;
};

}  // namespace engine
