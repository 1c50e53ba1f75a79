#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/Version.h"
#include "app/WindowedRun.h"
#include "engine/app/Application.h"
#include "engine/app/QuitSignal.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine cl;
  std::string error;
  if (!CommandLine::Parse(args, cl, error)) {
    std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
    return 2;
  }
  if (cl.help) {
    std::fputs(CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("quillmoor %s\n", QuillmoorVersion());
    return 0;
  }
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // An explicit SDL video driver (offscreen on CI, for one) needs no display server.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  bool hasDisplay = (display && *display) || (wayland && *wayland) || (driver && *driver);
  if (!cl.headless && cl.screenshot.empty() && !hasDisplay) {
    std::fprintf(stderr,
                 "quillmoor: no display found (DISPLAY or WAYLAND_DISPLAY); run with --headless\n");
    return 2;
  }

  engine::Culture::SetCurrent(engine::Culture::FromSystemLocale());
  // Routine information stays out of the terminal; warnings and errors go there.
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  engine::QuitSignal::Install();
  GameSession session(cl);
  if (!session.Start(error)) {
    std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
    return 1;
  }
  if (!cl.headless) return session.Finish(WindowedRun::Run(cl, session));

  // Headless: as fast as the fixed virtual frame time allows, until a limit or a quit.
  engine::Application& app = engine::Application::Get();
  while (!session.Done()) {
    engine::QuitSignal::Poll();
    if (app.quitRequested()) break;
    session.BeforeFrame();
    app.RunFrame();
    session.AfterFrame(-1);
  }
  int status = session.Finish(0);
  if (!cl.screenshot.empty() && status == 0) status = WindowedRun::CaptureAtExit(cl.screenshot);
  return status;
}
