#pragma once

#include <cstdint>
#include <string>

namespace engine::sdk {

// The kinds of advertisement an ad network is initialised for.
enum class AdUnit : int32_t { RewardedVideo = 0, Interstitial = 1, Banner = 2 };

enum class BannerPosition : int32_t { Top = 0, Bottom = 1 };

// The network's standard sizes; only the standard one is used.
enum class BannerSize : int32_t { Standard = 0, Large = 1 };

// What a rewarded video paid out, as the network describes it.
struct AdPlacementRecord {
  std::string placementName;
  std::string rewardName;
  int32_t rewardAmount = 0;
};

}  // namespace engine::sdk
