#pragma once

#include <chrono>

namespace engine {

// Keeps the windowed loop in step with the GPU and the display: the CPU runs at most one frame
// ahead of the GPU (a fence per frame), and when the swap does not wait for the display the
// loop is held to its refresh rate. Without either, frames queue up in the driver, memory grows
// and game time falls behind wall time. Needs the window's GL context current.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // `refreshHz` <= 0 leaves the rate free (the swap waits, or frames are never shown).
  explicit FramePacer(double refreshHz = 0.0);
  ~FramePacer();
  FramePacer(const FramePacer&) = delete;
  FramePacer& operator=(const FramePacer&) = delete;

  // Call once the frame's GL commands are issued (after the swap, when there is one).
  void EndFrame();

  double refreshHz() const { return refreshHz_; }

 private:
  void WaitForGpu();
  void HoldToRate();

  double refreshHz_;
  void* pending_ = nullptr;  // the previous frame's fence
  Clock::time_point next_{};
};

}  // namespace engine
