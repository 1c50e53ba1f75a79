#include "engine/physics/IslandSolver.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/Prefetch.h"

namespace engine {

namespace {

// Room for the busiest field the game plays (a few thousand boxes, tens of thousands of
// manifolds); beyond it the lists grow as Bullet's do.
constexpr int kBodies = 4096;
constexpr int kManifolds = 16384;
// Manifolds ahead of the one being read, as they lie all over the heap.
constexpr int kAhead = 16;

// Sorting by the island kept beside each manifold orders them exactly as sorting the manifolds
// by their bodies' islands would (the sort compares only the islands), without reading the
// bodies at every comparison.
struct ByIsland {
  template <class Entry>
  bool operator()(const Entry& a, const Entry& b) const {
    return b.island > a.island;
  }
};

}  // namespace

IslandSolver::IslandSolver() {
  islandManifolds_.reserve(kManifolds);
  byIsland_.reserve(kManifolds);
  islandBodies_.reserve(kBodies);
  batchBodies_.reserve(kBodies);
  batchManifolds_.reserve(kManifolds);
  batchConstraints_.reserve(64);
}

int IslandSolver::IslandOf(const btTypedConstraint* c) {
  const btCollisionObject& a = c->getRigidBodyA();
  const btCollisionObject& b = c->getRigidBodyB();
  return a.getIslandTag() >= 0 ? a.getIslandTag() : b.getIslandTag();
}

void IslandSolver::Solve(btCollisionWorld& world, btSimulationIslandManager& islands,
                         btDispatcher& dispatcher, btConstraintSolver& solver,
                         const btContactSolverInfo& info, btTypedConstraint** constraints,
                         int constraintCount, btIDebugDraw* debugDraw) {
  solver_ = &solver;
  dispatcher_ = &dispatcher;
  info_ = &info;
  constraints_ = constraints;
  constraintCount_ = constraintCount;
  debugDraw_ = debugDraw;
  batchBodies_.resize(0);
  batchManifolds_.resize(0);
  batchConstraints_.resize(0);
  solver.prepareSolve(world.getNumCollisionObjects(), dispatcher.getNumManifolds());
  BuildIslands(world, islands, dispatcher);
  ProcessIslands(world, islands, dispatcher);
  SolveBatch();
  solver.allSolved(info, debugDraw);
}

void IslandSolver::BuildIslands(btCollisionWorld& world, btSimulationIslandManager& islands,
                                btDispatcher& dispatcher) {
  btCollisionObjectArray& objects = world.getCollisionObjectArray();
  btUnionFind& find = islands.getUnionFind();
  byIsland_.resize(0);
  find.sortIslands();
  const int elements = find.getNumElements();
  // An island sleeps whole once none of it is awake; one awake body wakes the rest.
  int end = 1;
  for (int start = 0; start < elements; start = end) {
    const int island = find.getElement(start).m_id;
    for (end = start + 1; end < elements && find.getElement(end).m_id == island; ++end) {
    }
    bool allSleeping = true;
    for (int k = start; k < end; ++k) {
      const btCollisionObject* o = objects[find.getElement(k).m_sz];
      if (o->getIslandTag() == island && (o->getActivationState() == ACTIVE_TAG ||
                                          o->getActivationState() == DISABLE_DEACTIVATION))
        allSleeping = false;
    }
    for (int k = start; k < end; ++k) {
      btCollisionObject* o = objects[find.getElement(k).m_sz];
      if (o->getIslandTag() != island) continue;
      if (allSleeping) {
        o->setActivationState(ISLAND_SLEEPING);
      } else if (o->getActivationState() == ISLAND_SLEEPING) {
        o->setActivationState(WANTS_DEACTIVATION);
        o->setDeactivationTime(0.0f);
      }
    }
  }

  const bool split = islands.getSplitIslands();
  const int manifolds = dispatcher.getNumManifolds();
  btPersistentManifold* const* all =
      manifolds > 0 ? dispatcher.getInternalManifoldPointer() : nullptr;
  const bool ahead = manifolds >= kPrefetchFrom;
  for (int i = 0; i < manifolds; ++i) {
    // The manifolds' tails (their bodies), then the bodies' flags, asked for ahead.
    if (ahead && i + kAhead < manifolds)
      Prefetch(all[i + kAhead], sizeof(btPersistentManifold) - 40, sizeof(btPersistentManifold));
    if (ahead && i + kAhead / 2 < manifolds) {
      const btPersistentManifold* next = all[i + kAhead / 2];
      Prefetch(next->getBody0(), 224, 248);
      Prefetch(next->getBody1(), 224, 248);
    }
    btPersistentManifold* m = all[i];
    if (world.getDispatchInfo().m_deterministicOverlappingPairs && m->getNumContacts() == 0)
      continue;
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (a->getActivationState() == ISLAND_SLEEPING && b->getActivationState() == ISLAND_SLEEPING)
      continue;
    // A moving kinematic body does not join islands, but wakes what it touches.
    if (a->isKinematicObject() && a->getActivationState() != ISLAND_SLEEPING &&
        a->hasContactResponse())
      b->activate();
    if (b->isKinematicObject() && b->getActivationState() != ISLAND_SLEEPING &&
        b->hasContactResponse())
      a->activate();
    if (split && dispatcher.needsResponse(a, b))
      byIsland_.push_back({a->getIslandTag() >= 0 ? a->getIslandTag() : b->getIslandTag(), m});
  }
}

void IslandSolver::ProcessIslands(btCollisionWorld& world, btSimulationIslandManager& islands,
                                  btDispatcher& dispatcher) {
  btCollisionObjectArray& objects = world.getCollisionObjectArray();
  if (!islands.getSplitIslands()) {
    processIsland(objects.size() ? &objects[0] : nullptr, objects.size(),
                  dispatcher.getInternalManifoldPointer(), dispatcher.getNumManifolds(), -1);
    return;
  }
  btUnionFind& find = islands.getUnionFind();
  const int elements = find.getNumElements();
  const int manifolds = byIsland_.size();
  byIsland_.quickSort(ByIsland());
  islandManifolds_.resizeNoInitialize(manifolds);
  for (int i = 0; i < manifolds; ++i) islandManifolds_[i] = byIsland_[i].manifold;
  int startManifold = 0, endManifold = 1;
  int end = 1;
  for (int start = 0; start < elements; start = end) {
    const int island = find.getElement(start).m_id;
    bool sleeping = true;
    for (end = start; end < elements && find.getElement(end).m_id == island; ++end) {
      btCollisionObject* o = objects[find.getElement(end).m_sz];
      islandBodies_.push_back(o);
      if (o->isActive()) sleeping = false;
    }
    int count = 0;
    btPersistentManifold** first = nullptr;
    if (startManifold < manifolds && byIsland_[startManifold].island == island) {
      first = &islandManifolds_[startManifold];
      for (endManifold = startManifold + 1;
           endManifold < manifolds && byIsland_[endManifold].island == island; ++endManifold) {
      }
      count = endManifold - startManifold;
    }
    if (!sleeping) processIsland(&islandBodies_[0], islandBodies_.size(), first, count, island);
    if (count) startManifold = endManifold;
    islandBodies_.resize(0);
  }
}

void IslandSolver::processIsland(btCollisionObject** bodies, int bodyCount,
                                 btPersistentManifold** manifolds, int manifoldCount, int island) {
  if (island < 0) {
    solver_->solveGroup(bodies, bodyCount, manifolds, manifoldCount, constraints_, constraintCount_,
                        *info_, debugDraw_, dispatcher_);
    return;
  }
  // The island's joints: a run of the list, which is sorted by island.
  btTypedConstraint** first = nullptr;
  int count = 0;
  int i = 0;
  for (; i < constraintCount_; ++i)
    if (IslandOf(constraints_[i]) == island) {
      first = &constraints_[i];
      break;
    }
  for (; i < constraintCount_; ++i)
    if (IslandOf(constraints_[i]) == island) ++count;
  if (info_->m_minimumSolverBatchSize <= 1) {
    solver_->solveGroup(bodies, bodyCount, manifolds, manifoldCount, first, count, *info_,
                        debugDraw_, dispatcher_);
    return;
  }
  for (int k = 0; k < bodyCount; ++k) batchBodies_.push_back(bodies[k]);
  for (int k = 0; k < manifoldCount; ++k) batchManifolds_.push_back(manifolds[k]);
  for (int k = 0; k < count; ++k) batchConstraints_.push_back(first[k]);
  if (batchConstraints_.size() + batchManifolds_.size() > info_->m_minimumSolverBatchSize)
    SolveBatch();
}

void IslandSolver::SolveBatch() {
  solver_->solveGroup(batchBodies_.size() ? &batchBodies_[0] : nullptr, batchBodies_.size(),
                      batchManifolds_.size() ? &batchManifolds_[0] : nullptr,
                      batchManifolds_.size(),
                      batchConstraints_.size() ? &batchConstraints_[0] : nullptr,
                      batchConstraints_.size(), *info_, debugDraw_, dispatcher_);
  batchBodies_.resize(0);
  batchManifolds_.resize(0);
  batchConstraints_.resize(0);
}

}  // namespace engine
