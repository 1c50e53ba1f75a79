#include "engine/platform/web/BrowserHaptics.h"

#include <emscripten/emscripten.h>

// Milliseconds on, off, on...; up to three pulses. Script, kept as written:
// clang-format off
EM_JS(void, quillmoor_vibrate, (int a, int b, int c), {
  if (typeof navigator == "undefined" || typeof navigator.vibrate != "function") return;
  var pattern = [a, b, c].filter(function(ms) { return ms > 0; });
  try { navigator.vibrate(pattern.length == 1 ? pattern[0] : pattern); } catch (e) {}
});
// clang-format on

namespace engine::platform {

void BrowserHaptics::Play(sdk::HapticKind kind) {
  // Impacts are one pulse of rising length; outcomes are patterns a thumb can tell apart.
  switch (kind) {
    case sdk::HapticKind::Selection:
      return quillmoor_vibrate(10, 0, 0);
    case sdk::HapticKind::LightImpact:
      return quillmoor_vibrate(15, 0, 0);
    case sdk::HapticKind::MediumImpact:
      return quillmoor_vibrate(30, 0, 0);
    case sdk::HapticKind::HeavyImpact:
      return quillmoor_vibrate(50, 0, 0);
    case sdk::HapticKind::Success:
      return quillmoor_vibrate(20, 60, 30);
    case sdk::HapticKind::Warning:
      return quillmoor_vibrate(40, 80, 40);
    case sdk::HapticKind::Failure:
      return quillmoor_vibrate(60, 50, 90);
    case sdk::HapticKind::None:
      return;
  }
}

}  // namespace engine::platform

namespace engine::platform {

namespace {

sdk::Haptics& BrowserDefault() {
  static BrowserHaptics haptics;
  return haptics;
}

// The browser's vibration serves whenever nothing else was installed.
const bool kDefaultSet = (sdk::Haptics::SetDefault(&BrowserDefault), true);

}  // namespace

}  // namespace engine::platform
