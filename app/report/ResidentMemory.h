#pragma once

#include <cstdint>

// The process's resident memory, as the kernel counts it.
class ResidentMemory {
 public:
  // Bytes resident now; 0 where the system does not say.
  static int64_t Bytes();
  // The most bytes resident at any time so far, never below what Bytes gave.
  static int64_t PeakBytes();
};
