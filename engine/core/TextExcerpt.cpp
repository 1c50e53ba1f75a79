#include "engine/core/TextExcerpt.h"

namespace engine {

std::string TextExcerpt::Of(std::string_view value, size_t limit) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  size_t i = 0;
  for (; i < value.size(); ++i) {
    auto ch = static_cast<unsigned char>(value[i]);
    // Cut only before the first byte of a character.
    if (out.size() >= limit && (ch & 0xC0) != 0x80) break;
    if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (ch < 0x20 || ch == 0x7F) {
      out += "\\x";
      out += kHex[ch >> 4];
      out += kHex[ch & 15];
    } else {
      out += static_cast<char>(ch);
    }
  }
  if (i < value.size()) out += "...";
  return out;
}

}  // namespace engine
