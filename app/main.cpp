#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/GameSession.h"
#include "app/StageVerifier.h"
#include "app/WindowedRun.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/platform/desktop/QuitSignal.h"

int main(int argc, char** argv) {
  CommandLine cl;
  if (std::optional<int> answered = CommandLine::ParseOrAnswer(argc, argv, cl)) return *answered;
  std::string problem =
      DisplayCheck::Problem(cl, [](const char* name) -> const char* { return std::getenv(name); });
  if (!problem.empty()) {
    std::fprintf(stderr, "quillmoor: %s\n", problem.c_str());
    return 2;
  }

  engine::Culture::SetCurrent(engine::Culture::FromSystemLocale());
  // Routine information stays out of the terminal unless asked for; warnings and errors go there.
  engine::Log::SetStderrLevel(cl.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
  if (cl.verify) return StageVerifier::Run(cl);
  std::string notice = DisplayCheck::EndlessNotice(cl);
  if (!notice.empty()) std::fprintf(stderr, "quillmoor: %s\n", notice.c_str());
  engine::QuitSignal::Install();
  GameSession session(cl);
  std::string error;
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
  // The picture needs the world, which Finish tears down.
  int status = cl.screenshot.empty() ? 0 : WindowedRun::CaptureAtExit(cl.screenshot);
  return session.Finish(status);
}
