#pragma once

// What differs between the desktop and the browser, in the one place that asks which it is.

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

namespace engine {

#if defined(__EMSCRIPTEN__)
// WebGL 2 has no texture swizzle: single-channel pictures go up expanded instead.
inline constexpr bool kTextureSwizzle = false;
// WebGL 2 refuses a client wait longer than its maximum, which is 0 in practice; the wait then
// only polls.
inline constexpr unsigned long long kFenceWaitLimitNs = 0;
#else
inline constexpr bool kTextureSwizzle = true;
inline constexpr unsigned long long kFenceWaitLimitNs = ~0ull;
#endif

// Reads a whole decimal number written in the C locale's form; empty when it is not one. Sets
// `outOfRange` when the number overflows or underflows a double.
inline std::optional<double> ReadCanonicalDouble(const std::string& text, bool& outOfRange) {
  outOfRange = false;
  const char* first = text.data();
  const char* last = first + text.size();
  double value = 0.0;
#if defined(__EMSCRIPTEN__)
  // This libc++ has no from_chars for doubles. The web's C library keeps the C locale.
  if (first == last) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(first, &end);
  if (end != last) return std::nullopt;
  if (errno == ERANGE) outOfRange = true;
#else
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec == std::errc::result_out_of_range)
    outOfRange = true;
  else if (ec != std::errc() || ptr != last)
    return std::nullopt;
#endif
  return value;
}

}  // namespace engine
