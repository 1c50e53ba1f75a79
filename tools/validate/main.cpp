// quillmoor-validate CONTENT_DIR: loads every content file as the game would and exits non-zero
// on any error or check finding.

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/ContentValidator.h"
#include "game/sequences/EssentialScenes.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::fprintf(stderr, "usage: quillmoor-validate CONTENT_DIR\n");
    return 2;
  }
  // Loading reports through the validator's lists; stray log lines would only repeat them.
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  // What the game cannot be played without is part of what the validator checks.
  Quillmoor::EssentialScenes::Require();
  engine::ContentValidator::Report report = engine::ContentValidator::Run(argv[1]);
  for (const auto& e : report.errors.items()) std::printf("error: %s\n", e.ToString().c_str());
  for (const auto& p : report.problems.items()) std::printf("problem: %s\n", p.ToString().c_str());
  std::printf("%s: %d files, %zu errors, %zu problems\n", argv[1], report.files,
              report.errors.size(), report.problems.size());
  return report.ok() ? 0 : 1;
}
