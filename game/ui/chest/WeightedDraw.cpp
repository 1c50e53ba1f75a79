#include "game/ui/chest/WeightedDraw.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace Chest {

int WeightedDraw::Index(const std::vector<int32_t>& weights) {
  if (weights.empty()) return -1;
  float value = engine::Random::value();
  int n = static_cast<int>(weights.size());
  // The fallback pick is drawn only when the walk finds no window.
  int picked = Index(weights, value, -1);
  return picked >= 0 ? picked : engine::Random::Range(0, n);
}

int WeightedDraw::Index(const std::vector<int32_t>& weights, float value01, int uniformPick) {
  if (weights.empty()) return -1;
  // Negative weights are refused by content checks; here they count as 0. 64 bits: no overflow.
  int64_t total = 0;
  for (int32_t w : weights) total += std::max(w, 0);
  float value = value01 * static_cast<float>(total);
  int64_t sum = 0;
  for (size_t i = 0; i + 1 < weights.size(); ++i) {
    int64_t next = sum + std::max(weights[i], 0);
    if (value >= static_cast<float>(sum) && value <= static_cast<float>(next))
      return static_cast<int>(i);
    sum = next;
  }
  if (weights.size() == 1) return 0;
  return uniformPick;
}

}  // namespace Chest
