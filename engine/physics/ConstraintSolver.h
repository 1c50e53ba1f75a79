#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

// Bullet's sequential impulse solver with working arrays that grow by doubling. Bullet sizes
// them to each step's exact count, so a pile of boxes whose contacts creep up a few at a time
// reallocates them step after step; with headroom they reach their working size early in a
// level and play allocates nothing. Contacts are set up with their manifolds and bodies asked
// for a few ahead, as they lie all over the heap.
class ConstraintSolver : public btSequentialImpulseConstraintSolver {
 protected:
  btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                        btPersistentManifold** manifolds, int numManifolds,
                                        btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info,
                                        btIDebugDraw* debugDrawer) override;
  void convertContacts(btPersistentManifold** manifolds, int count,
                       const btContactSolverInfo& info) override;
};

}  // namespace engine
