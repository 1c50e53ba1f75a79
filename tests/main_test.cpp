#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/ResetEverything.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests read the log through captures; keep stderr for warnings and errors only.
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  int status = RUN_ALL_TESTS();
  // Whatever the last test left is destroyed in order, not by static destruction.
  ResetEverything();
  return status;
}
