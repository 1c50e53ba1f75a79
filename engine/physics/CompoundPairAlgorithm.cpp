#include "engine/physics/CompoundPairAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <new>

namespace engine {

namespace {

const btCompoundShape& CompoundOf(const btCollisionObjectWrapper* wrap) {
  return *static_cast<const btCompoundShape*>(wrap->getCollisionShape());
}

// A child's own algorithm reports one manifold; room for a few more before the list spills.
constexpr int kManifoldsInPlace = 4;

}  // namespace

CompoundPairAlgorithm::CompoundPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                             const btCollisionObjectWrapper* body0,
                                             const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(ci, body0, body1), swapped_(swapped) {
  const btCompoundShape& compound = CompoundOf(swapped ? body1 : body0);
  childCount_ = std::min(compound.getNumChildShapes(), kMaxChildren);
  revision_ = compound.getUpdateRevision();
}

CompoundPairAlgorithm::~CompoundPairAlgorithm() {
  RemoveChildren();
}

void CompoundPairAlgorithm::RemoveChildren() {
  for (int i = 0; i < childCount_; ++i) {
    if (!children_[i]) continue;
    children_[i]->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(children_[i]);
    children_[i] = nullptr;
  }
}

void CompoundPairAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  for (int i = 0; i < childCount_; ++i)
    if (children_[i]) children_[i]->getAllContactManifolds(manifolds);
}

void CompoundPairAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                             const btCollisionObjectWrapper* body1,
                                             const btDispatcherInfo& info,
                                             btManifoldResult* result) {
  const btCollisionObjectWrapper* compoundWrap = swapped_ ? body1 : body0;
  const btCollisionObjectWrapper* otherWrap = swapped_ ? body0 : body1;
  const btCompoundShape& compound = CompoundOf(compoundWrap);
  if (compound.getUpdateRevision() != revision_) {
    RemoveChildren();
    childCount_ = std::min(compound.getNumChildShapes(), kMaxChildren);
    revision_ = compound.getUpdateRevision();
  }

  // Points that have drifted apart leave every child's manifold, also of children not met now.
  btPersistentManifold* inPlace[kManifoldsInPlace];
  btManifoldArray manifolds;
  for (int i = 0; i < childCount_; ++i) {
    if (!children_[i]) continue;
    manifolds.initializeFromBuffer(inPlace, 0, kManifoldsInPlace);
    children_[i]->getAllContactManifolds(manifolds);
    for (int m = 0; m < manifolds.size(); ++m) {
      if (manifolds[m]->getNumContacts() == 0) continue;
      result->setPersistentManifold(manifolds[m]);
      result->refreshContactPoints();
      result->setPersistentManifold(nullptr);
    }
  }

  // The other shape's bounds in the compound's frame, against each child's bounds there.
  const btTransform otherInCompound =
      compoundWrap->getWorldTransform().inverse() * otherWrap->getWorldTransform();
  btVector3 localMin, localMax;
  otherWrap->getCollisionShape()->getAabb(otherInCompound, localMin, localMax);
  const btVector3 grow(result->m_closestPointDistanceThreshold,
                       result->m_closestPointDistanceThreshold,
                       result->m_closestPointDistanceThreshold);
  localMin -= grow;
  localMax += grow;
  const btDbvtVolume bounds = btDbvtVolume::FromMM(localMin, localMax);
  // Bullet's compound shape keeps its children in a tree; walked in Bullet's own order, the
  // children's contacts are made in the same order as Bullet's compound algorithm makes them.
  if (const btDbvt* tree = compound.getDynamicAabbTree(); tree && tree->m_root) {
    // Deep enough for any tree of kMaxChildren leaves; only a compound grown since the pair
    // began could be deeper, and its extra children are not collided.
    constexpr int kStack = 2 * kMaxChildren;
    const btDbvtNode* stack[kStack];
    int depth = 0;
    stack[depth++] = tree->m_root;
    while (depth > 0) {
      const btDbvtNode* node = stack[--depth];
      if (!Intersect(node->volume, bounds)) continue;
      if (node->isinternal()) {
        if (depth + 2 > kStack) continue;
        stack[depth++] = node->childs[0];
        stack[depth++] = node->childs[1];
      } else if (node->dataAsInt < childCount_) {
        ProcessChild(node->dataAsInt, compound, compoundWrap, otherWrap, info, result);
      }
    }
  } else {
    for (int i = 0; i < childCount_; ++i)
      ProcessChild(i, compound, compoundWrap, otherWrap, info, result);
  }

  // Children no longer overlapping the other shape let their algorithms (and contacts) go.
  btVector3 otherMin, otherMax;
  otherWrap->getCollisionShape()->getAabb(otherWrap->getWorldTransform(), otherMin, otherMax);
  for (int i = 0; i < childCount_; ++i) {
    if (!children_[i]) continue;
    btVector3 min, max;
    compound.getChildShape(i)->getAabb(
        compoundWrap->getWorldTransform() * compound.getChildTransform(i), min, max);
    if (TestAabbAgainstAabb2(min, max, otherMin, otherMax)) continue;
    children_[i]->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(children_[i]);
    children_[i] = nullptr;
  }
}

void CompoundPairAlgorithm::ProcessChild(int index, const btCompoundShape& compound,
                                         const btCollisionObjectWrapper* compoundWrap,
                                         const btCollisionObjectWrapper* otherWrap,
                                         const btDispatcherInfo& info, btManifoldResult* result) {
  const btCollisionShape* child = compound.getChildShape(index);
  if (gCompoundChildShapePairCallback &&
      !gCompoundChildShapePairCallback(otherWrap->getCollisionShape(), child))
    return;
  const btTransform& childTransform = compound.getChildTransform(index);
  const btTransform childWorld = compoundWrap->getWorldTransform() * childTransform;
  btVector3 min0, max0, min1, max1;
  child->getAabb(childWorld, min0, max0);
  const btScalar grow = result->m_closestPointDistanceThreshold;
  min0 -= btVector3(grow, grow, grow);
  max0 += btVector3(grow, grow, grow);
  otherWrap->getCollisionShape()->getAabb(otherWrap->getWorldTransform(), min1, max1);
  if (!TestAabbAgainstAabb2(min0, max0, min1, max1)) return;

  btTransform pre = childTransform;
  if (compoundWrap->m_preTransform) pre = pre * (*compoundWrap->m_preTransform);
  btCollisionObjectWrapper childWrap(compoundWrap, child, compoundWrap->getCollisionObject(),
                                     childWorld, pre, -1, index);
  // A closest-points query takes a passing algorithm; contacts keep the child's.
  btCollisionAlgorithm* algorithm;
  const bool passing = grow > 0;
  if (passing) {
    algorithm =
        m_dispatcher->findAlgorithm(&childWrap, otherWrap, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
  } else {
    if (!children_[index])
      children_[index] =
          m_dispatcher->findAlgorithm(&childWrap, otherWrap, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    algorithm = children_[index];
  }

  // Contacts name the child, on whichever side of the pair the compound is.
  const bool compoundFirst = result->getBody0Internal() == compoundWrap->getCollisionObject();
  const btCollisionObjectWrapper* saved;
  if (compoundFirst) {
    saved = result->getBody0Wrap();
    result->setBody0Wrap(&childWrap);
    result->setShapeIdentifiersA(-1, index);
  } else {
    saved = result->getBody1Wrap();
    result->setBody1Wrap(&childWrap);
    result->setShapeIdentifiersB(-1, index);
  }
  algorithm->processCollision(&childWrap, otherWrap, info, result);
  if (compoundFirst)
    result->setBody0Wrap(saved);
  else
    result->setBody1Wrap(saved);

  if (passing) {
    algorithm->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(algorithm);
  }
}

btCollisionAlgorithm* CompoundPairAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  const btCompoundShape& compound = CompoundOf(m_swapped ? body1 : body0);
  if (compound.getNumChildShapes() > kMaxChildren) {
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(btCompoundCollisionAlgorithm));
    return new (mem) btCompoundCollisionAlgorithm(ci, body0, body1, m_swapped);
  }
  void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CompoundPairAlgorithm));
  return new (mem) CompoundPairAlgorithm(ci, body0, body1, m_swapped);
}

void CompoundPairAlgorithm::Register(btCollisionDispatcher& dispatcher) {
  static CreateFunc plain(false), swapped(true);
  for (int other = 0; other < MAX_BROADPHASE_COLLISION_TYPES; ++other) {
    if (other == COMPOUND_SHAPE_PROXYTYPE) continue;
    dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, other, &plain);
    dispatcher.registerCollisionCreateFunc(other, COMPOUND_SHAPE_PROXYTYPE, &swapped);
  }
}

}  // namespace engine
