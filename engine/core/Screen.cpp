#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/core/StaticReset.h"

namespace engine {

void Screen::SetSize(int width, int height, float pixelsPerPoint) {
  // A minimised window reports zero; keep at least one pixel so aspect ratios stay finite.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  pixelsPerPoint_ = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
}

void Screen::Reset() {
  SetSize(kVirtualWidth, kVirtualHeight, 1.0f);
}

const StaticReset::Entry kFreshWorld(StaticReset::Phase::State, &Screen::Reset);

}  // namespace engine
