#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/StageVerifier.h"
#include "app/Version.h"
#include "app/web/WebRun.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"

// The page passes the options of its address (?args=...) as the command line.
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
  engine::Culture::SetCurrent(engine::Culture::FromSystemLocale());
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  if (cl.verify) return StageVerifier::Run(cl);
  int status = WebRun::Start(cl);
  // -1: running; the browser's frame callback carries on after main returns.
  return status < 0 ? 0 : status;
}
