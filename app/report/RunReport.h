#pragma once

#include <string>

#include "app/report/RunStats.h"

// The JSON summary a run writes at exit.
class RunReport {
 public:
  static std::string ToJson(const RunStats& stats);
  // False, with the reason in `error`, when the file cannot be written.
  static bool Write(const RunStats& stats, const std::string& path, std::string& error);
};
