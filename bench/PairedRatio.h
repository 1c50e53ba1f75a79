#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// A ratio of two sides measured in one process: the sides run in alternating chunks, each
// chunk pair gives one ratio, and the figure is the median of the pairs with their range. The
// machine's drift and noise fall on both sides of each pair alike.
class PairedRatio {
 public:
  using Clock = std::chrono::steady_clock;

  // Times `chunk` for side A and then side B (or B first on odd pairs, so neither side always
  // runs on a cache the other warmed) and records seconds B / seconds A.
  template <class A, class B>
  void Pair(A sideA, B sideB) {
    double a = 0, b = 0;
    if (pairs_.size() % 2 == 0) {
      a = Time(sideA);
      b = Time(sideB);
    } else {
      b = Time(sideB);
      a = Time(sideA);
    }
    totalA_ += a;
    totalB_ += b;
    if (a > 0) pairs_.push_back(b / a);
  }

  // B, then `between` untimed, then A: for a side A that replays what B did.
  template <class A, class B, class Between>
  void PairBFirst(A sideA, B sideB, Between between) {
    double b = Time(sideB);
    between();
    double a = Time(sideA);
    totalA_ += a;
    totalB_ += b;
    if (a > 0) pairs_.push_back(b / a);
  }

  // One pair measured elsewhere: seconds of side A and of side B.
  void Add(double a, double b) {
    totalA_ += a;
    totalB_ += b;
    if (a > 0) pairs_.push_back(b / a);
  }

  bool empty() const { return pairs_.empty(); }
  size_t count() const { return pairs_.size(); }
  double Median() const {
    if (pairs_.empty()) return 0;
    std::vector<double> s = pairs_;
    std::sort(s.begin(), s.end());
    size_t n = s.size();
    return n % 2 ? s[n / 2] : 0.5 * (s[n / 2 - 1] + s[n / 2]);
  }
  double Min() const {
    return pairs_.empty() ? 0 : *std::min_element(pairs_.begin(), pairs_.end());
  }
  double Max() const {
    return pairs_.empty() ? 0 : *std::max_element(pairs_.begin(), pairs_.end());
  }
  double secondsA() const { return totalA_; }
  double secondsB() const { return totalB_; }

  // "1.034 (0.981..1.102, 40 pairs)"
  std::string Describe() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.3f (%.3f..%.3f, %zu pairs)", Median(), Min(), Max(),
                  pairs_.size());
    return buf;
  }

 private:
  template <class F>
  static double Time(F& f) {
    auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  std::vector<double> pairs_;
  double totalA_ = 0, totalB_ = 0;
};
