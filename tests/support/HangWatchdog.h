#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

// Ends the test program when one test runs longer than a limit of wall time. Play loops are
// bounded by game time, but a hang inside one frame (a broken physics cache looping in Bullet)
// stops time itself and would otherwise hold the test until the runner's limit of minutes. The
// limit is far above any test's own time; QUILLMOOR_TEST_HANG_SECONDS sets it, 0 turns it off.
class HangWatchdog : public ::testing::EmptyTestEventListener {
 public:
  static void Install(int seconds) {
    if (const char* env = std::getenv("QUILLMOOR_TEST_HANG_SECONDS")) seconds = std::atoi(env);
    if (seconds <= 0) return;
    defaultSeconds_ = seconds;
    ::testing::UnitTest::GetInstance()->listeners().Append(new HangWatchdog);
    std::thread(Watch).detach();
  }
  // For a test paced in real time (processes killed on a schedule, windowed frames): its own
  // limit, 0 for none.
  static void Allow(int seconds) { limitSeconds_.store(seconds); }

  void OnTestStart(const ::testing::TestInfo&) override {
    limitSeconds_.store(defaultSeconds_);
    started_.store(Now());
  }
  void OnTestEnd(const ::testing::TestInfo&) override { started_.store(0); }

 private:
  static long long Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  static void Watch() {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      long long started = started_.load();
      int limit = limitSeconds_.load();
      if (started != 0 && limit > 0 && Now() - started > limit * 1000LL) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::fprintf(stderr, "%s.%s ran for more than %d s: it hangs; stopping\n",
                     test ? test->test_suite_name() : "?", test ? test->name() : "?", limit);
        std::fflush(stderr);
        std::_Exit(1);
      }
    }
  }

  static inline int defaultSeconds_ = 0;
  static inline std::atomic<int> limitSeconds_{0};
  static inline std::atomic<long long> started_{0};
};
