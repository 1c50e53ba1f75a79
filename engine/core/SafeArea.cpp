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

Rect SafeArea::ContentArea() {
  Rect view = ViewArea();
  Insets strips;
  for (const Entry& e : Sources()) {
    if (!e.source) continue;
    Insets in = e.source(view);
    strips.top = std::max(strips.top, std::isfinite(in.top) ? in.top : 0.0f);
    strips.bottom = std::max(strips.bottom, std::isfinite(in.bottom) ? in.bottom : 0.0f);
  }
  // Strips that would leave nothing keep a sliver, so layouts never divide by zero.
  const float bottom = std::ceil(std::min(strips.bottom, view.height - 1.0f));
  const float top = std::ceil(std::min(strips.top, view.height - 1.0f - bottom));
  return {view.x, view.y + bottom, view.width, view.height - bottom - top};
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
  Sources().clear();
}

}  // namespace engine
