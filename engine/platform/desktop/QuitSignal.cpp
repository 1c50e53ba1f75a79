#include "engine/platform/desktop/QuitSignal.h"

#include <csignal>

#include "engine/core/Log.h"
#include "engine/loop/Application.h"

namespace engine {

namespace {

volatile std::sig_atomic_t g_received = 0;

void OnSignal(int) {
  g_received = 1;
}

}  // namespace

void QuitSignal::Install() {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  // The handler goes after one use: the next signal takes the default action.
  sa.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

bool QuitSignal::received() {
  return g_received != 0;
}

void QuitSignal::Poll() {
  if (g_received && !Application::Get().quitRequested()) {
    Log::Info("quit on signal");
    Application::Quit();
  }
}

}  // namespace engine
