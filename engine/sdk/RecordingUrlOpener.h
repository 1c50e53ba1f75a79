#pragma once

#include <string>
#include <vector>

#include "engine/sdk/UrlOpener.h"

namespace engine::sdk {

// Test fake: remembers every address that passed the check, in order, and starts nothing.
class RecordingUrlOpener final : public UrlOpener {
 public:
  std::vector<std::string> opened;

 protected:
  bool Launch(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

}  // namespace engine::sdk
