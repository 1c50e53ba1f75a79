#pragma once

#include <string>

#include "engine/content/ContentErrors.h"

namespace engine {

// Loads every file of a content folder the way the game does: the build settings, every scene,
// asset, template and texture. Errors stop a file from loading; problems are findings of the
// types' content checks. The validator fails on either.
class ContentValidator {
 public:
  struct Report {
    ContentErrors errors;
    ContentErrors problems;
    int files = 0;
    bool ok() const { return errors.empty() && problems.empty(); }
  };

  static Report Run(const std::string& contentDir);
};

}  // namespace engine
