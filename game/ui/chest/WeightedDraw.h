#pragma once

#include <cstdint>
#include <vector>

namespace Chest {

// The prize draw: a value in [0, total] picks the first entry whose window [sum before,
// sum before + weight] holds it, walking all entries but the last; a value in the last entry's
// share falls back to a uniform pick among all entries.
class WeightedDraw {
 public:
  // The index drawn with the global generator; -1 for an empty list.
  static int Index(const std::vector<int32_t>& weights);
  // The same for a given value in [0, 1] and a fallback pick in [0, n).
  static int Index(const std::vector<int32_t>& weights, float value01, int uniformPick);
};

}  // namespace Chest
