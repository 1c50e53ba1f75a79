/*
 * Collects the gaps between presented frames and sums them up as percentiles and a share of late
 * frames.
 */
#include "app/report/PresentIntervals.h"

#include <algorithm>
#include <cmath>

void PresentIntervals::Presented(double seconds) {
  // The first call has no earlier frame to measure from; the next 60 gaps are counted but dropped,
  // so the 62nd call stores the first one.
  if (last_ >= 0 && ++seen_ > kSkipped) intervals_.push_back(seconds - last_);
  last_ = seconds;
}

PresentIntervals::Summary PresentIntervals::Summarize(double targetRate) const {
  Summary s;
  s.targetRate = targetRate;
  s.count = static_cast<int>(intervals_.size());
  if (intervals_.empty()) return s;
  std::vector<double> sorted = intervals_;
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: the smallest interval at least that share of the frames reach.
  auto rank = [&](double q) {
    size_t k = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    // With 10 intervals, 0.95 gives rank 10 and so index 9.
    return sorted[std::clamp<size_t>(k, 1, sorted.size()) - 1] * 1000.0;
  };
  s.medianMs = rank(0.5);
  s.p95Ms = rank(0.95);
  s.p99Ms = rank(0.99);
  if (targetRate > 0) {
    double late = 1.5 / targetRate;
    // At 60 frames a second the limit is 25 ms; an interval of exactly that is not late.
    auto first = std::upper_bound(sorted.begin(), sorted.end(), late);
    s.lateShare = static_cast<double>(sorted.end() - first) / static_cast<double>(sorted.size());
  }
  return s;
}
