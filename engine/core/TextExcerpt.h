#pragma once

#include <string>
#include <string_view>

namespace engine {

// A text as a one-line message quotes it: at most `limit` bytes, never a partial character,
// control characters escaped so the message stays one line, "..." where it was cut.
class TextExcerpt {
 public:
  static std::string Of(std::string_view value, size_t limit = 60);
};

}  // namespace engine
