#pragma once

namespace engine {

// How hard the physics solver works each step. The defaults are Bullet's own.
struct SolverSettings {
  // Passes over every contact; fewer cost less but let stacks sag and jitter.
  int iterations = 10;
  // A step's passes stop early once the contacts' squared residual falls below this; 0 runs
  // them all.
  float residualThreshold = 0.0f;
  // How far apart a contact point may drift before its manifold drops it (metres).
  float contactBreakingThreshold = 0.02f;
  // Contact points farther apart than this are kept but not solved (metres).
  float contactProcessingThreshold = 1e18f;
};

}  // namespace engine
