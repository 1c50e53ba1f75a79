#pragma once

#include <btBulletCollisionCommon.h>

#include "engine/physics/CompoundPairAlgorithm.h"

namespace engine {

// How many contact manifolds and collision algorithms a physics world keeps ready. Bullet's
// default of 4096 each holds about 4 MB resident from the start; the biggest stage of boxes
// needs a few hundred manifolds and a field of 300 boxes about 1600, and past the pools Bullet
// takes more from the heap.
struct CollisionPools {
  static constexpr int kManifolds = 2048;
  static constexpr int kAlgorithms = 2048;

  // A collision configuration's settings with these pools.
  static btDefaultCollisionConstructionInfo Construction() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kManifolds;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithms;
    // The pool's slots fit every algorithm the world makes, the engine's own included.
    info.m_customCollisionAlgorithmMaxElementSize = sizeof(CompoundPairAlgorithm);
    return info;
  }
};

}  // namespace engine
