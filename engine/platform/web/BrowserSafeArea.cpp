#include "engine/platform/web/BrowserSafeArea.h"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SafeArea.h"
#include "engine/core/Screen.h"

// The page counts its readings; a side is 0 top, 1 right, 2 bottom, 3 left, in CSS pixels.
// Script, kept as written:
// clang-format off
EM_JS(int, quillmoor_safe_area_revision, (), {
  return typeof Module.quillmoorSafeArea == "object" ? Module.quillmoorSafeArea.revision : 0;
});
EM_JS(double, quillmoor_safe_area_inset, (int side), {
  var area = Module.quillmoorSafeArea;
  var value = area ? area.insets[side] : 0;
  return typeof value == "number" && isFinite(value) ? value : 0;
});
// What the game took, in screen pixels, for the page's tests to read.
EM_JS(void, quillmoor_safe_area_taken, (float top, float right, float bottom, float left), {
  Module.quillmoorSafeAreaTaken = {top: top, right: right, bottom: bottom, left: left};
});
// clang-format on

namespace engine::platform {

namespace {

int g_revision = 0;
float g_scale = 0.0f;

}  // namespace

void BrowserSafeArea::Follow() {
  const int revision = quillmoor_safe_area_revision();
  // The page measures in CSS pixels, one of which is a window point.
  const float scale = Screen::pixelsPerPoint();
  if (revision == g_revision && scale == g_scale) return;
  g_revision = revision;
  g_scale = scale;
  SafeArea::Insets in;
  in.top = static_cast<float>(quillmoor_safe_area_inset(0)) * scale;
  in.right = static_cast<float>(quillmoor_safe_area_inset(1)) * scale;
  in.bottom = static_cast<float>(quillmoor_safe_area_inset(2)) * scale;
  in.left = static_cast<float>(quillmoor_safe_area_inset(3)) * scale;
  SafeArea::SetScreenInsets(in);
  quillmoor_safe_area_taken(in.top, in.right, in.bottom, in.left);
  Log::Info("safe area insets (pixels): top " + std::to_string(in.top) + ", right " +
            std::to_string(in.right) + ", bottom " + std::to_string(in.bottom) + ", left " +
            std::to_string(in.left));
}

}  // namespace engine::platform
