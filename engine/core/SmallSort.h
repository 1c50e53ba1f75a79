#pragma once

#include <iterator>
#include <utility>

namespace engine {

// A stable sort in place for the short lists sorted every frame (cameras, canvases, batches):
// std::stable_sort allocates a temporary buffer on each call.
template <class It, class Less>
void SmallStableSort(It first, It last, Less less) {
  if (first == last) return;
  for (It i = std::next(first); i != last; ++i) {
    auto value = std::move(*i);
    It j = i;
    for (; j != first && less(value, *std::prev(j)); --j) *j = std::move(*std::prev(j));
    *j = std::move(value);
  }
}

}  // namespace engine
