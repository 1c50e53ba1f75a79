#include <optional>

#include "app/CommandLine.h"
#include "app/StageVerifier.h"
#include "app/web/WebRun.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"

// The page passes the options of its address (?args=...) as the command line.
int main(int argc, char** argv) {
  CommandLine cl;
  if (std::optional<int> answered = CommandLine::ParseOrAnswer(argc, argv, cl)) return *answered;
  engine::Culture::SetCurrent(engine::Culture::FromSystemLocale());
  engine::Log::SetStderrLevel(cl.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
  if (cl.verify) return StageVerifier::Run(cl);
  int status = WebRun::Start(cl);
  // -1: running; the browser's frame callback carries on after main returns.
  return status < 0 ? 0 : status;
}
