#include "game/gameplay/RandomStartRotation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SubtractiveRandom.h"
#include "engine/core/Transform.h"
#include "game/core/PlayerInfoPrefs.h"

int32_t RandomStartRotation::Seed() const {
  double z = std::trunc(static_cast<double>(transform()->position().z));
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  int64_t sum = static_cast<int64_t>(PlayerInfoPrefs::LevelComplete().Value()) +
                static_cast<int64_t>(std::isfinite(z) ? std::clamp(z, lo, hi) : 0.0);
  // Wraps as 32-bit addition does, rather than overflowing, near the top of the level range.
  return static_cast<int32_t>(static_cast<uint32_t>(sum));
}

void RandomStartRotation::Start() {
  engine::SubtractiveRandom random(Seed());
  int32_t angle = random.Next(minAngle, maxAngle);
  transform()->SetRotation(engine::Quaternion::Euler(0, static_cast<float>(angle), 0));
}

ENGINE_REGISTER_TYPE_WITH(RandomStartRotation, "RandomStartRotation",
                          [](engine::TypeBuilder<RandomStartRotation>& t) {
                            t.Field("minAngle", &RandomStartRotation::minAngle)
                                .Field("maxAngle", &RandomStartRotation::maxAngle);
                          });
