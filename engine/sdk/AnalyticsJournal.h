#pragma once

#include <fstream>
#include <string>

#include "engine/sdk/AnalyticsValue.h"

namespace engine::sdk {

// Appends what a local analytics service receives to a file of JSON lines, one object per
// call with its time (UTC). An empty path keeps nothing; a file that cannot be opened is
// reported once in the log and the records are dropped.
class AnalyticsJournal {
 public:
  explicit AnalyticsJournal(std::string path);

  void Event(const std::string& name, const AnalyticsProperties* properties);
  void UserProperty(const std::string& name, const AnalyticsValue& value);
  void Profile(const AnalyticsProperties& attributes);
  // A line about the service itself ("initialised", "logging on").
  void Note(const std::string& what);

  const std::string& path() const { return path_; }

 private:
  void Append(const std::string& line);

  std::string path_;
  std::ofstream out_;
  bool failed_ = false;
};

}  // namespace engine::sdk
