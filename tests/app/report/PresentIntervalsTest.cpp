#include <gtest/gtest.h>

#include <vector>

#include "app/report/PresentIntervals.h"

namespace {

// Frames presented at given intervals after the skipped warm-up ones.
PresentIntervals Presenting(const std::vector<double>& intervals) {
  PresentIntervals p;
  double t = 100.0;
  p.Presented(t);
  for (int i = 0; i < PresentIntervals::kSkipped; ++i) p.Presented(t += 0.5);  // a slow start
  for (double d : intervals) p.Presented(t += d);
  return p;
}

TEST(PresentIntervalsTest, SummarizesPacingAgainstTheTargetRate) {
  const double frame = 1.0 / 60;
  std::vector<double> even(100, frame);
  PresentIntervals::Summary s = Presenting(even).Summarize(60);
  EXPECT_EQ(s.count, 100) << "the warm-up intervals are left out";
  EXPECT_NEAR(s.medianMs, 16.667, 0.01);
  EXPECT_NEAR(s.p99Ms, 16.667, 0.01);
  EXPECT_EQ(s.lateShare, 0.0);

  // 3 frames in 100 take two frames' time, 1 takes 1.4 (not late): p95 stays, p99 sees them.
  std::vector<double> hitches(96, frame);
  hitches.insert(hitches.end(), {2 * frame, 2 * frame, 2 * frame, 1.4 * frame});
  s = Presenting(hitches).Summarize(60);
  EXPECT_NEAR(s.medianMs, 16.667, 0.01);
  EXPECT_NEAR(s.p95Ms, 16.667, 0.01);
  EXPECT_NEAR(s.p99Ms, 33.333, 0.01);
  EXPECT_DOUBLE_EQ(s.lateShare, 0.03);

  // A game running at half the target rate is late on every frame.
  s = Presenting(std::vector<double>(50, 2 * frame)).Summarize(60);
  EXPECT_DOUBLE_EQ(s.lateShare, 1.0);
}

TEST(PresentIntervalsTest, NothingPresentedPastTheWarmUpIsEmpty) {
  PresentIntervals p = Presenting({});
  EXPECT_TRUE(p.empty());
  EXPECT_EQ(p.Summarize(60).count, 0);
}

}  // namespace
