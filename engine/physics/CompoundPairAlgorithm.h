#pragma once

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

class btCompoundShape;

namespace engine {

// Contacts between a compound shape of a few children and any other shape that is not a
// compound: each child overlapping the other's bounds gets its own algorithm, as Bullet's
// compound algorithm does, but the children's algorithms are kept in place, not in arrays on
// the heap. Bullet's version allocates three arrays for every new pair, and the hole's floor (one
// compound under the whole field) meets a new box whenever one lands on it.
class CompoundPairAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  // The most children it collides; a bigger compound keeps Bullet's own algorithm.
  static constexpr int kMaxChildren = 24;

  CompoundPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                        const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool swapped);
  ~CompoundPairAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                        btManifoldResult* result) override;
  // The discrete world never asks (it sweeps fast bodies itself).
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

  // Makes this algorithm for compound pairs that fit it and Bullet's for the rest.
  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    explicit CreateFunc(bool swapped) { m_swapped = swapped; }
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
  };

  // Puts it in front of Bullet's compound algorithm for contact points (not closest-point
  // queries) of a compound against every shape type but another compound.
  static void Register(btCollisionDispatcher& dispatcher);

 private:
  void RemoveChildren();
  void ProcessChild(int index, const btCompoundShape& compound,
                    const btCollisionObjectWrapper* compoundWrap,
                    const btCollisionObjectWrapper* otherWrap, const btDispatcherInfo& info,
                    btManifoldResult* result);

  btCollisionAlgorithm* children_[kMaxChildren] = {};
  int childCount_ = 0;
  int revision_ = 0;
  bool swapped_ = false;
};

}  // namespace engine
