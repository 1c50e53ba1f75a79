#include "engine/sdk/ServiceM.h"

#include <atomic>

#include "engine/sdk/LocalServiceM.h"

namespace engine::sdk {

namespace {

std::atomic<ServiceM*> g_installed{nullptr};

}  // namespace

ServiceM& ServiceM::Instance() {
  if (ServiceM* s = g_installed.load()) return *s;
  static LocalServiceM fallback;
  return fallback;
}

void ServiceM::SetInstance(ServiceM* service) {
  g_installed.store(service);
}

}  // namespace engine::sdk
