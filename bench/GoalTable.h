#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// The figures benchmarks hold against their goals. Each is printed, and appended to the file
// named by QUILLMOOR_BENCH_RESULTS (one tab-separated line: figure, measured, goal, pass or
// fail) for scripts/run-benches.sh to print as one table at the end.
class GoalTable {
 public:
  static void Record(const std::string& figure, const std::string& measured,
                     const std::string& goal, bool pass) {
    std::printf("%s: %s (goal %s) %s\n", figure.c_str(), measured.c_str(), goal.c_str(),
                pass ? "pass" : "FAIL");
    const char* path = std::getenv("QUILLMOOR_BENCH_RESULTS");
    if (path == nullptr || *path == '\0') return;
    if (FILE* f = std::fopen(path, "a")) {
      std::fprintf(f, "%s\t%s\t%s\t%s\n", figure.c_str(), measured.c_str(), goal.c_str(),
                   pass ? "pass" : "FAIL");
      std::fclose(f);
    }
  }
};
