#include "engine/physics/PairCache.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <initializer_list>

#include "engine/physics/CompoundPairAlgorithm.h"
#include "engine/physics/Prefetch.h"

namespace engine {

namespace {

// Pairs ahead of the one being processed: far enough for memory to answer, near enough to
// stay in cache.
constexpr int kAhead = 16;

// What the narrow phase of a pair reads: its bodies' poses, shapes and flags, and its manifold.
void PrefetchPairData(const btBroadphasePair& pair) {
  for (const btBroadphaseProxy* proxy : {pair.m_pProxy0, pair.m_pProxy1}) {
    const void* object = proxy->m_clientObject;
    Prefetch(object, 0, 80);     // the pose
    Prefetch(object, 192, 256);  // shape, flags, island and activation
  }
  if (pair.m_algorithm == nullptr) return;
  // A compound's children hold one each; the first is enough of a hint. The list has room for
  // all of our compound algorithm's; only a bigger compound meeting more children would grow it.
  btPersistentManifold* inPlace[CompoundPairAlgorithm::kMaxChildren];
  btManifoldArray manifolds;
  manifolds.initializeFromBuffer(inPlace, 0, CompoundPairAlgorithm::kMaxChildren);
  pair.m_algorithm->getAllContactManifolds(manifolds);
  if (manifolds.size() > 0) Prefetch(manifolds[0], 0, sizeof(btPersistentManifold));
}

}  // namespace

// Bullet's walk, with the pairs' bodies, algorithms and manifolds asked for ahead: they lie all
// over the heap, and in a packed field of boxes the narrow phase otherwise waits on memory for
// most of its time.
void PairCache::processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                           const btDispatcherInfo& info) {
  if (info.m_deterministicOverlappingPairs || getNumOverlappingPairs() < kPrefetchFrom) {
    btHashedOverlappingPairCache::processAllOverlappingPairs(callback, dispatcher, info);
    return;
  }
  btBroadphasePairArray& pairs = getOverlappingPairArray();
  for (int i = 0; i < pairs.size();) {
    const int n = pairs.size();
    if (i + kAhead < n) {
      const btBroadphasePair& far = pairs[i + kAhead];
      __builtin_prefetch(far.m_pProxy0);
      __builtin_prefetch(far.m_pProxy1);
      if (far.m_algorithm) __builtin_prefetch(far.m_algorithm);
    }
    if (i + kAhead / 2 < n) PrefetchPairData(pairs[i + kAhead / 2]);
    btBroadphasePair& pair = pairs[i];
    if (callback->processOverlap(pair))
      removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
    else
      ++i;
  }
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  if (!dropping_) btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                      btDispatcher* dispatcher) {
  if (!dropping_)
    btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
}

}  // namespace engine
