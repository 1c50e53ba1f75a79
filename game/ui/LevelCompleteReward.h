#pragma once

#include <cstdint>

namespace Quillmoor {

// What the win screen offers after a level.
enum class LevelCompleteReward : int32_t {
  ChestRoom = 0,
  Gift = 1,
  BonusLevel = 2,
};

}  // namespace Quillmoor
