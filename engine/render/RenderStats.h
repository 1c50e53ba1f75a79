#pragma once

namespace engine {

// What the last drawn frame cost.
struct RenderStats {
  int drawCalls = 0;  // scene, particles and canvas together
  int sceneDrawCalls = 0;
  int canvasDrawCalls = 0;
  int particleDrawCalls = 0;
  int particles = 0;
  int batches = 0;
  int instances = 0;
  int cameras = 0;
  // Bands of rows the frame was drawn in (see MultisampleTarget): draw calls add up over all
  // of them, what was drawn (particles, batches, instances, cameras) is counted once.
  int bands = 1;
};

}  // namespace engine
