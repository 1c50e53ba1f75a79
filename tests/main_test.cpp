#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/HangWatchdog.h"
#include "support/ResetEverything.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUILLMOOR_SLOW_BUILD 1
#endif
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
#ifndef QUILLMOOR_SLOW_BUILD
  // Sanitizer builds run many times slower; the runner's own limit bounds them.
  HangWatchdog::Install(90);
#endif
  // Tests read the log through captures; keep stderr for warnings and errors only.
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  int status = RUN_ALL_TESTS();
  // Whatever the last test left is destroyed in order, not by static destruction.
  ResetEverything();
  return status;
}
