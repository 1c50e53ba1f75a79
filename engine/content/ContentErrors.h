#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// One problem found in content: which file, which object in it, which field, and what.
struct ContentError {
  std::string file;
  std::string objectPath;
  std::string field;
  std::string message;
  // Says only that another file failed to load; the errors of that file follow it.
  bool nestedFailure = false;

  // "file: object: field: message", leaving out the parts that are empty.
  std::string ToString() const;

  // A value as a message quotes it: at most `limit` bytes, never a partial character, control
  // characters escaped so the message stays one line, "..." where it was cut.
  static std::string Excerpt(std::string_view value, size_t limit = 60);
};

// The problems one load found, in the order found.
class ContentErrors {
 public:
  // Bounds each part, so a hostile value never makes a message of megabytes.
  void Add(ContentError error);
  void Append(const ContentErrors& other);
  const std::vector<ContentError>& items() const { return items_; }
  bool empty() const { return items_.empty(); }
  size_t size() const { return items_.size(); }
  void Clear() { items_.clear(); }
  // True when some entry's text contains `fragment`.
  bool Contains(const std::string& fragment) const;
  // One line per entry.
  std::string ToString() const;
  // One line for a log: the first error that is not merely another file failing to load (so it
  // names the file at fault), and how many more there are.
  std::string Summary() const;
  void Log(LogLevel level) const;

 private:
  std::vector<ContentError> items_;
};

}  // namespace engine
