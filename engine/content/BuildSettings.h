#pragma once

#include <string>
#include <vector>

#include "engine/content/ContentErrors.h"

namespace engine {

// The scenes of the build by index, from content/build.json: {"scenes": ["Loading", "Game"]}.
class BuildSettings {
 public:
  // Read once from the content root; empty, with an error in the log, when the file is bad.
  static const std::vector<std::string>& Scenes();
  // -1 for a scene that is not in the build.
  static int IndexOf(const std::string& name);
  // Empty for an index outside the build.
  static std::string NameAt(int index);
  // Reads the file again, reporting problems into `errors`.
  static bool Reload(ContentErrors& errors);
  static void Clear();
};

}  // namespace engine
