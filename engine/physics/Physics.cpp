#include "engine/physics/Physics.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Physics::SetGravity(Vector3 g) {
  if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
    Log::Error("Physics gravity must be finite; kept the old value");
    return;
  }
  gravity_ = g;
  PhysicsWorld::Get().OnGravityChanged();
}

std::string Physics::SolverProblem(const Solver& s) {
  auto atLeast = [](float v, float low) { return std::isfinite(v) && v >= low; };
  if (s.iterations < 1 || s.iterations > 1000) return "iterations must be 1..1000";
  if (!atLeast(s.residualThreshold, 0.0f)) return "the residual threshold must be 0 or more";
  if (!atLeast(s.contactBreakingThreshold, 0.0f) || s.contactBreakingThreshold == 0.0f)
    return "the contact breaking threshold must be above 0";
  if (!atLeast(s.contactProcessingThreshold, 0.0f))
    return "the contact processing threshold must be 0 or more";
  return "";
}

bool Physics::SetSolver(const Solver& s) {
  std::string problem = SolverProblem(s);
  if (!problem.empty()) {
    Log::Error("physics solver: " + problem + "; kept the old settings");
    return false;
  }
  solver_ = s;
  PhysicsWorld::Get().OnSolverChanged();
  return true;
}

bool Physics::ValidLayer(int layer) {
  if (layer >= 0 && layer < kLayerCount) return true;
  Log::Warning("physics layer out of range 0..31: " + std::to_string(layer));
  return false;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
  uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
  uint32_t oldA = matrix_[layerA], oldB = matrix_[layerB];
  if (ignore) {
    matrix_[layerA] &= ~bitB;
    matrix_[layerB] &= ~bitA;
  } else {
    matrix_[layerA] |= bitB;
    matrix_[layerB] |= bitA;
  }
  if (oldA != matrix_[layerA] || oldB != matrix_[layerB])
    PhysicsWorld::Get().OnLayerMatrixChanged(bitA | bitB);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return (matrix_[layerA] & (1u << layerB)) == 0;
}

uint32_t Physics::LayerCollisionMask(int layer) {
  return ValidLayer(layer) ? matrix_[layer] : 0u;
}

void Physics::Reset() {
  gravity_ = {0.0f, -9.81f, 0.0f};
  solver_ = Solver{};
  for (uint32_t& row : matrix_) row = ~0u;
  PhysicsWorld::Get().Reset();
}

const StaticReset::Entry kFreshWorld(StaticReset::Phase::State, &Physics::Reset);

}  // namespace engine
