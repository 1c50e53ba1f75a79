#include "engine/physics/ConstraintSolver.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/Prefetch.h"

namespace engine {

namespace {

// Room for twice what this step used once it is three quarters full, so the next steps fit.
template <class T>
void KeepHeadroom(btAlignedObjectArray<T>& pool) {
  int used = pool.size();
  if (used * 4 > pool.capacity() * 3) pool.reserve(used * 2);
}

}  // namespace

void ConstraintSolver::convertContacts(btPersistentManifold** manifolds, int count,
                                       const btContactSolverInfo& info) {
  if (count < kPrefetchFrom) {
    btSequentialImpulseConstraintSolver::convertContacts(manifolds, count, info);
    return;
  }
  constexpr int kAhead = 4;
  for (int i = 0; i < count; ++i) {
    if (i + kAhead < count) Prefetch(manifolds[i + kAhead], 0, sizeof(btPersistentManifold));
    // Its bodies' pointers are in the manifold asked for two steps before.
    if (i + kAhead / 2 < count) {
      const btPersistentManifold* m = manifolds[i + kAhead / 2];
      Prefetch(m->getBody0(), 0, sizeof(btRigidBody));
      Prefetch(m->getBody1(), 0, sizeof(btRigidBody));
    }
    convertContact(manifolds[i], info);
  }
}

btScalar ConstraintSolver::solveGroupCacheFriendlySetup(
    btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
    btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
    btIDebugDraw* debugDrawer) {
  btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  KeepHeadroom(m_tmpSolverBodyPool);
  KeepHeadroom(m_tmpSolverContactConstraintPool);
  KeepHeadroom(m_tmpSolverNonContactConstraintPool);
  KeepHeadroom(m_tmpSolverContactFrictionConstraintPool);
  KeepHeadroom(m_tmpSolverContactRollingFrictionConstraintPool);
  KeepHeadroom(m_orderTmpConstraintPool);
  KeepHeadroom(m_orderNonContactConstraintPool);
  KeepHeadroom(m_orderFrictionConstraintPool);
  KeepHeadroom(m_tmpConstraintSizesPool);
  return result;
}

}  // namespace engine
