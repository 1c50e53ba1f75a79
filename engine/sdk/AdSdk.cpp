#include "engine/sdk/AdSdk.h"

#include <atomic>

#include "engine/sdk/SimulatedAdSdk.h"

namespace engine::sdk {

namespace {

std::atomic<AdSdk*> g_installed{nullptr};

}  // namespace

AdSdk& AdSdk::Instance() {
  if (AdSdk* sdk = g_installed.load()) return *sdk;
  // Nothing installed: a network that never fills, so nothing shows and nothing is notified.
  static SimulatedAdSdk fallback(AdNetworkMode::NoFill);
  return fallback;
}

void AdSdk::SetInstance(AdSdk* sdk) {
  g_installed.store(sdk);
}

}  // namespace engine::sdk
