#include "engine/sdk/AdNetworkMode.h"

namespace engine::sdk {

std::optional<AdNetworkMode> ParseAdNetworkMode(std::string_view text) {
  if (text == "fill") return AdNetworkMode::Fill;
  if (text == "nofill") return AdNetworkMode::NoFill;
  if (text == "fast") return AdNetworkMode::Fast;
  return std::nullopt;
}

std::string_view AdNetworkModeName(AdNetworkMode mode) {
  switch (mode) {
    case AdNetworkMode::Fill:
      return "fill";
    case AdNetworkMode::NoFill:
      return "nofill";
    case AdNetworkMode::Fast:
      return "fast";
  }
  return "fill";
}

}  // namespace engine::sdk
