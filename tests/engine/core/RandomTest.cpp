#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/SubtractiveRandom.h"

using engine::SubtractiveRandom;

TEST(SubtractiveRandomTest, KnownSequencesForSeeds) {
  SubtractiveRandom zero(0);
  EXPECT_EQ(zero.Next(), 1559595546);
  EXPECT_EQ(zero.Next(), 1755192844);
  EXPECT_EQ(zero.Next(), 1649316166);

  SubtractiveRandom one(1);
  EXPECT_EQ(one.Next(0, 100), 24);

  // Negative seeds use their absolute value.
  SubtractiveRandom a(-42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Next(), b.Next());

  // Seeds at the ends of the range (level numbers read from a hostile store) are as sound.
  SubtractiveRandom lowest(INT32_MIN), highest(INT32_MAX), minusHighest(-INT32_MAX);
  for (int i = 0; i < 100; ++i) {
    int32_t v = highest.Next();
    EXPECT_GE(v, 0);
    EXPECT_EQ(lowest.Next(), v);
    EXPECT_EQ(minusHighest.Next(), v);
  }
}

TEST(SubtractiveRandomTest, RangesStayInBoundsAndEmptyRangeGivesMin) {
  SubtractiveRandom r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Next(3, 8);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 8);
    seen.insert(v);
    double d = r.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(r.Next(5, 5), 5);
  EXPECT_EQ(r.Next(9, 2), 9);
  int wide = r.Next(-2000000000, 2000000000);  // wider than int32 range: the large-range path
  EXPECT_GE(wide, -2000000000);
  EXPECT_LT(wide, 2000000000);
}

TEST(GlobalRandomTest, SeededRunsRepeatAndRangesHold) {
  engine::Random::InitState(99);
  int first[5];
  for (int& v : first) v = engine::Random::Range(0, 1000);
  engine::Random::InitState(99);
  for (int v : first) EXPECT_EQ(engine::Random::Range(0, 1000), v);
  EXPECT_EQ(engine::Random::Range(4, 4), 4);
  for (int i = 0; i < 500; ++i) {
    float f = engine::Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
}
