// The desktop side of the browser bench: plays the field in chunks when told, one command a
// line on stdin, so a driver can alternate its chunks with the page's.
//
//   start BOXES  ->  ok | error
//   run FRAMES   ->  STEP_SECONDS FRAME_SECONDS MIN_AWAKE
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "PhysicsChunks.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"

int main() {
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  engine::Resources::SetContentRoot(QUILLMOOR_CONTENT_DIR);
  PhysicsChunks field;
  bool started = false;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string command;
    int count = 0;
    in >> command >> count;
    if (command == "start" && count > 0) {
      started = field.Start(count);
      std::printf(started ? "ok\n" : "error the game scene did not start\n");
    } else if (command == "run" && count > 0 && started) {
      PhysicsChunks::Chunk c = field.Run(count);
      std::printf("%.9f %.9f %d\n", c.stepSeconds, c.frameSeconds, c.minAwake);
    } else if (command == "quit") {
      return 0;
    } else {
      std::printf("error unknown command: %s\n", line.c_str());
    }
    std::fflush(stdout);
  }
  return 0;
}
