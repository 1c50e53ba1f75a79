#pragma once

#include <string>

namespace engine {

// Resource paths name files inside the content folder: "boxes/crate", never "../x" or "/etc".
class ResourcePath {
 public:
  // Drops leading slashes (an empty folder joined with a name) and checks every segment: not
  // empty, not "." or "..", no leading dot, only letters, digits, space and _ - . ( ).
  // False with the reason when the path is unfit.
  static bool Normalize(const std::string& path, std::string& out, std::string& error);
  // The last segment: "crate" for "boxes/crate".
  static std::string Stem(const std::string& path);
};

}  // namespace engine
