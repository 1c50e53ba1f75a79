#include <gtest/gtest.h>

#include <string>

#include "engine/render/gl/MultisampleTarget.h"

using namespace engine;

TEST(MultisampleTargetTest, BandsKeepTheBuffersWithinTheBudgetInAtMostOneBandASample) {
  constexpr long long kMiB = 1ll << 20;
  struct Case {
    int width, height, samples;
    long long budget;
    int bands;
  };
  const Case cases[] = {
      {540, 960, 4, 4 * kMiB, 4},    // 15.8 MiB of samples
      {540, 960, 4, 8 * kMiB, 2},    // two halves of 7.9 MiB
      {540, 960, 4, 16 * kMiB, 1},   // fits
      {135, 240, 4, 4 * kMiB, 1},    // a small window is drawn whole
      {1080, 1920, 4, 4 * kMiB, 4},  // no more bands than samples
      {1080, 1920, 8, 4 * kMiB, 8},
      {540, 960, 1, 1, 1},       // single-sampled: one buffer, whatever the budget
      {0, 960, 4, 4 * kMiB, 1},  // no screen yet
      {540, 2, 4, 1, 2},         // never more bands than rows
      {540, 960, 4, 0, 4},       // no budget at all: as many as allowed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                 std::to_string(c.samples) + ", budget " + std::to_string(c.budget));
    EXPECT_EQ(MultisampleTarget::BandsFor(c.width, c.height, c.samples, c.budget), c.bands);
  }
}
