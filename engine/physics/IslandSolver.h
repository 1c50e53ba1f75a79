#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletDynamics/ConstraintSolver/btConstraintSolver.h>
#include <BulletDynamics/ConstraintSolver/btContactSolverInfo.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <LinearMath/btAlignedObjectArray.h>

class btCollisionWorld;
class btDispatcher;
class btIDebugDraw;

namespace engine {

// Hands a step's contacts to the solver island by island, putting small islands together into
// batches, exactly as Bullet's dynamics world does (same islands, order and batches, so the same
// motion). Bullet grows its lists of an island's bodies and manifolds each time a step beats
// their size so far, which a field of boxes keeps doing for a long while; these lists are sized
// once for a busy world and keep their memory.
class IslandSolver : private btSimulationIslandManager::IslandCallback {
 public:
  IslandSolver();

  // `constraints` are sorted by island. The island manager has found the step's islands.
  void Solve(btCollisionWorld& world, btSimulationIslandManager& islands, btDispatcher& dispatcher,
             btConstraintSolver& solver, const btContactSolverInfo& info,
             btTypedConstraint** constraints, int constraintCount, btIDebugDraw* debugDraw);

  // A constraint's island: its first body's, or the second's when the first is static.
  static int IslandOf(const btTypedConstraint* c);

 private:
  void BuildIslands(btCollisionWorld& world, btSimulationIslandManager& islands,
                    btDispatcher& dispatcher);
  void ProcessIslands(btCollisionWorld& world, btSimulationIslandManager& islands,
                      btDispatcher& dispatcher);
  void processIsland(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds,
                     int manifoldCount, int island) override;
  void SolveBatch();

  struct Entry {
    int island;
    btPersistentManifold* manifold;
  };
  btAlignedObjectArray<Entry> byIsland_;  // the awake manifolds, with their islands
  btAlignedObjectArray<btPersistentManifold*> islandManifolds_;  // the same, sorted
  btAlignedObjectArray<btCollisionObject*> islandBodies_;
  btAlignedObjectArray<btCollisionObject*> batchBodies_;
  btAlignedObjectArray<btPersistentManifold*> batchManifolds_;
  btAlignedObjectArray<btTypedConstraint*> batchConstraints_;

  // The step's, while Solve runs.
  btConstraintSolver* solver_ = nullptr;
  btDispatcher* dispatcher_ = nullptr;
  const btContactSolverInfo* info_ = nullptr;
  btTypedConstraint** constraints_ = nullptr;
  int constraintCount_ = 0;
  btIDebugDraw* debugDraw_ = nullptr;
};

}  // namespace engine
