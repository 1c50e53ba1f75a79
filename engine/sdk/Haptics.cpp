#include "engine/sdk/Haptics.h"

namespace engine::sdk {

namespace {

Haptics* g_installed = nullptr;

}  // namespace

Haptics& Haptics::Instance() {
  if (g_installed) return *g_installed;
  return PlatformDefault();
}

void Haptics::SetInstance(Haptics* haptics) {
  g_installed = haptics;
}

}  // namespace engine::sdk
