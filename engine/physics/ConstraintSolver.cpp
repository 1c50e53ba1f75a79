#include "engine/physics/ConstraintSolver.h"

namespace engine {

namespace {

// Room for twice what this step used once it is three quarters full, so the next steps fit.
template <class T>
void KeepHeadroom(btAlignedObjectArray<T>& pool) {
  int used = pool.size();
  if (used * 4 > pool.capacity() * 3) pool.reserve(used * 2);
}

}  // namespace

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
