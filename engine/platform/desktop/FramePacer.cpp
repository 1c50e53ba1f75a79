#include "engine/platform/desktop/FramePacer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <thread>

#include "engine/core/PlatformTraits.h"

namespace engine {

namespace {
// Long enough for any real frame; a lost context must not hang the loop for ever.
constexpr GLuint64 kFenceTimeoutNs = std::min<GLuint64>(2'000'000'000ull, kFenceWaitLimitNs);
}  // namespace

FramePacer::FramePacer(double refreshHz) : refreshHz_(refreshHz) {}

FramePacer::~FramePacer() {
  if (pending_) glDeleteSync(static_cast<GLsync>(pending_));
}

void FramePacer::EndFrame() {
  WaitForGpu();
  if (refreshHz_ > 0.0) HoldToRate();
}

void FramePacer::WaitForGpu() {
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // Waiting for the frame before this one lets the GPU work on this one while the CPU builds
  // the next, and never lets a second frame queue behind it.
  if (pending_) {
    GLsync previous = static_cast<GLsync>(pending_);
    glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kFenceTimeoutNs);
    glDeleteSync(previous);
  }
  pending_ = fence;
  // The new fence must reach the GPU, or the next wait could sit on an unflushed queue.
  glFlush();
}

void FramePacer::HoldToRate() {
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / refreshHz_));
  const auto now = Clock::now();
  // Deadlines advance by whole periods so the average rate is exact; after a stall the
  // schedule restarts from now instead of running a burst of frames to catch up.
  next_ += period;
  if (next_ < now - period) next_ = now;
  std::this_thread::sleep_until(next_);
}

}  // namespace engine
