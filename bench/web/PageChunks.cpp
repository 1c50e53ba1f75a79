// The browser side of the bench: the page calls these between the desktop side's chunks.
#include <emscripten/emscripten.h>

#include "PhysicsChunks.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace {
PhysicsChunks g_field;
PhysicsChunks::Chunk g_last;
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int bench_start(int boxes) {
  return g_field.Start(boxes) ? 1 : 0;
}

// Plays `frames` frames; the figures of the chunk are read with the calls below.
EMSCRIPTEN_KEEPALIVE void bench_run(int frames) {
  g_last = g_field.Run(frames);
}
EMSCRIPTEN_KEEPALIVE double bench_step_seconds() {
  return g_last.stepSeconds;
}
EMSCRIPTEN_KEEPALIVE double bench_frame_seconds() {
  return g_last.frameSeconds;
}
EMSCRIPTEN_KEEPALIVE int bench_min_awake() {
  return g_last.minAwake;
}
}

// The page's packaged content; the runtime stays up after main for the calls above.
int main() {
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  engine::Resources::SetContentRoot("/content");
  return 0;
}
