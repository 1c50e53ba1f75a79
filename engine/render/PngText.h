#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads the text a PNG file keeps under a keyword (a tEXt chunk before the image data): how
// an image says how it is meant to be drawn, next to its pixels.
class PngText {
 public:
  // Nothing when the file cannot be read, is no PNG, or holds no text under `keyword`.
  static std::optional<std::string> Find(const std::string& file, std::string_view keyword);
};

}  // namespace engine
