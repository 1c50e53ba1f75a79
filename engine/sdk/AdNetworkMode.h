#pragma once

#include <optional>
#include <string_view>

namespace engine::sdk {

// How the simulated ad network behaves: ads after a short delay, never any, or almost at once
// with short countdowns (for tests and bots).
enum class AdNetworkMode { Fill, NoFill, Fast };

// "fill", "nofill" or "fast".
std::optional<AdNetworkMode> ParseAdNetworkMode(std::string_view text);
std::string_view AdNetworkModeName(AdNetworkMode mode);

}  // namespace engine::sdk
