#pragma once

#include <string>

#include "engine/sdk/UrlOpener.h"

namespace engine::platform {

// Opens the address in a new browser tab, cut off from the game's page.
class BrowserUrlOpener final : public sdk::UrlOpener {
 protected:
  bool Launch(const std::string& url) override;
};

}  // namespace engine::platform
