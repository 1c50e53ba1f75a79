#pragma once

#include <cstddef>

namespace engine {

// Below this many pairs or manifolds a world's working set mostly stays in cache, and asking
// ahead costs more than it saves (the 500-box bench); a packed field of thousands of boxes has
// tens of thousands.
constexpr int kPrefetchFrom = 4096;

// Asks for the cache lines of [from, to) bytes into `base`. A prefetch never faults, so the
// offsets need only be close to where the fields lie.
inline void Prefetch(const void* base, size_t from, size_t to) {
  const char* p = static_cast<const char*>(base);
  for (size_t at = from; at < to; at += 64) __builtin_prefetch(p + at);
}

}  // namespace engine
