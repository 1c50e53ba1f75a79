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
  for (uint32_t& row : matrix_) row = ~0u;
  PhysicsWorld::Get().Reset();
}

const StaticReset::Entry kFreshWorld(StaticReset::Phase::State, &Physics::Reset);

}  // namespace engine
