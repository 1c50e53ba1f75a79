#include "engine/sdk/Haptics.h"

namespace engine::sdk {

namespace {

Haptics* g_installed = nullptr;
Haptics::DefaultSource g_default = nullptr;

class SilentHaptics final : public Haptics {
 public:
  void Play(HapticKind) override {}
};

}  // namespace

Haptics& Haptics::Instance() {
  if (g_installed) return *g_installed;
  if (g_default) return g_default();
  static SilentHaptics silent;
  return silent;
}

void Haptics::SetInstance(Haptics* haptics) {
  g_installed = haptics;
}

void Haptics::SetDefault(DefaultSource source) {
  g_default = source;
}

}  // namespace engine::sdk
