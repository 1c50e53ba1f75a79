#include "engine/sdk/ServiceA.h"

#include <atomic>

#include "engine/sdk/LocalServiceA.h"

namespace engine::sdk {

namespace {

std::atomic<ServiceA*> g_installed{nullptr};

}  // namespace

ServiceA& ServiceA::Instance() {
  if (ServiceA* s = g_installed.load()) return *s;
  static LocalServiceA fallback;
  return fallback;
}

void ServiceA::SetInstance(ServiceA* service) {
  g_installed.store(service);
}

}  // namespace engine::sdk
