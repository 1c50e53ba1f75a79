#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine {

// Bullet's island manager, joining the bodies of every pair into islands as Bullet does, with
// the pairs' bodies asked for ahead of the walk: they lie all over the heap, and a packed field
// has tens of thousands of pairs.
class IslandManager : public btSimulationIslandManager {
 public:
  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
};

}  // namespace engine
