#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"

// Relative luminance and contrast ratio of two opaque colours, as the web's accessibility
// guidelines define them: 1 for equal colours, 21 for black on white.
inline float RelativeLuminance(engine::Color c) {
  auto linear = [](float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

inline float ContrastRatio(engine::Color a, engine::Color b) {
  float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
