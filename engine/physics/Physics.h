#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/physics/SolverSettings.h"

namespace engine {

// Global physics settings: gravity, the solver's work per step and the 32x32 matrix of layers
// that collide.
class Physics {
 public:
  static constexpr int kLayerCount = 32;

  using Solver = SolverSettings;
  static const Solver& solver() { return solver_; }
  // Out-of-range values are refused whole, with an error, keeping the old settings.
  static bool SetSolver(const Solver& s);
  // What is out of range in `s` ("" when nothing is).
  static std::string SolverProblem(const Solver& s);

  static Vector3 gravity() { return gravity_; }
  static void SetGravity(Vector3 g);

  // Layers that ignore each other never touch: no contact, no trigger, no event.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Bit i is set when `layer` collides with layer i.
  static uint32_t LayerCollisionMask(int layer);

  // Default gravity and solver, every layer colliding with every other, and an empty world.
  static void Reset();

 private:
  static bool ValidLayer(int layer);
  static inline Vector3 gravity_{0.0f, -9.81f, 0.0f};
  static inline Solver solver_{};
  static inline uint32_t matrix_[kLayerCount] = {
      ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
      ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
};

}  // namespace engine
