#include "engine/core/SafeArea.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/StaticReset.h"

namespace engine {

namespace {

struct Entry {
  int key;
  SafeArea::InsetsSource source;
};

std::vector<Entry>& Sources() {
  static std::vector<Entry> sources;
  return sources;
}

int g_nextKey = 0;
SafeArea::Insets g_screenInsets;

// A fresh world draws in the whole window again; the strips stay with the overlays that keep them.
const StaticReset::Entry kFreshWorld(StaticReset::Phase::State,
                                     [] { SafeArea::SetMaxAspect(0.0f); });

}  // namespace

void SafeArea::SetMaxAspect(float aspect) {
  maxAspect_ = std::isfinite(aspect) && aspect > 0.0f ? aspect : 0.0f;
}

Rect SafeArea::ViewArea() {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  if (maxAspect_ <= 0.0f || w <= h * maxAspect_) return {0, 0, w, h};
  const float width = std::max(1.0f, std::round(h * maxAspect_));
  return {std::floor((w - width) * 0.5f), 0, width, h};
}

namespace {

float Usable(float inset) {
  return std::isfinite(inset) && inset > 0.0f ? inset : 0.0f;
}

// `area` less its edges' strips, in whole pixels. Strips that would leave nothing keep a sliver,
// so layouts never divide by zero.
Rect Inside(Rect area, SafeArea::Insets strips) {
  const float bottom = std::ceil(std::min(Usable(strips.bottom), area.height - 1.0f));
  const float top = std::ceil(std::min(Usable(strips.top), area.height - 1.0f - bottom));
  const float left = std::ceil(std::min(Usable(strips.left), area.width - 1.0f));
  const float right = std::ceil(std::min(Usable(strips.right), area.width - 1.0f - left));
  return {area.x + left, area.y + bottom, area.width - left - right, area.height - bottom - top};
}

}  // namespace

void SafeArea::SetScreenInsets(Insets insets) {
  g_screenInsets = {Usable(insets.top), Usable(insets.bottom), Usable(insets.left),
                    Usable(insets.right)};
}

SafeArea::Insets SafeArea::screenInsets() {
  return g_screenInsets;
}

Rect SafeArea::UnobscuredArea() {
  // The insets are measured from the screen's edges; a view narrower than the screen may
  // already clear some of them.
  const Rect view = ViewArea();
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  const Insets& s = g_screenInsets;
  return Inside(view,
                {std::max(0.0f, s.top - (h - view.yMax())), std::max(0.0f, s.bottom - view.y),
                 std::max(0.0f, s.left - view.x), std::max(0.0f, s.right - (w - view.xMax()))});
}

Rect SafeArea::ContentArea() {
  const Rect area = UnobscuredArea();
  Insets strips;
  for (const Entry& e : Sources()) {
    if (!e.source) continue;
    Insets in = e.source(area);
    strips.top = std::max(strips.top, Usable(in.top));
    strips.bottom = std::max(strips.bottom, Usable(in.bottom));
    strips.left = std::max(strips.left, Usable(in.left));
    strips.right = std::max(strips.right, Usable(in.right));
  }
  return Inside(area, strips);
}

int SafeArea::AddInsets(InsetsSource source) {
  Sources().push_back({++g_nextKey, std::move(source)});
  return g_nextKey;
}

void SafeArea::RemoveInsets(int key) {
  auto& s = Sources();
  s.erase(std::remove_if(s.begin(), s.end(), [key](const Entry& e) { return e.key == key; }),
          s.end());
}

void SafeArea::Reset() {
  maxAspect_ = 0.0f;
  g_screenInsets = {};
  Sources().clear();
}

}  // namespace engine
