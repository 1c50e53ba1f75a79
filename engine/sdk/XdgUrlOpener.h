#pragma once

#include <string>

#include "engine/sdk/UrlOpener.h"

namespace engine::sdk {

// Hands the address to xdg-open, started directly (never through a shell) with the address as
// its one argument; the browser is not waited for.
class XdgUrlOpener final : public UrlOpener {
 public:
  // The program started, found on PATH; tests point it elsewhere.
  std::string program = "xdg-open";

 protected:
  bool Launch(const std::string& url) override;
};

}  // namespace engine::sdk
