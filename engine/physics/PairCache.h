#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

// Bullet's hashed pair cache finds the pairs of a proxy by scanning every pair, and a body
// leaving the world has it scan twice: tearing down a level of boxes that touch was quadratic.
// Here the pairs of any number of leaving proxies go in one scan, and the scans Bullet asks for
// while it then removes those proxies are skipped, since nothing of theirs is left. The walk
// over every pair a step asks for what each pair reads a few pairs ahead.
class PairCache : public btHashedOverlappingPairCache {
 public:
  // Drops every pair with a proxy for which `leaving(proxy)` holds. Until EndDrop only those
  // proxies may leave, and nothing may pair.
  template <class Leaving>
  void BeginDrop(Leaving leaving, btDispatcher* dispatcher);
  void EndDrop() { dropping_ = false; }

  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                             btDispatcher* dispatcher) override;
  void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                  const btDispatcherInfo& info) override;

 private:
  bool dropping_ = false;
};

template <class Leaving>
void PairCache::BeginDrop(Leaving leaving, btDispatcher* dispatcher) {
  struct Drop : btOverlapCallback {
    explicit Drop(Leaving& leaving) : leaving(leaving) {}
    // True removes the pair, and its algorithm and manifold with it.
    bool processOverlap(btBroadphasePair& pair) override {
      return leaving(pair.m_pProxy0) || leaving(pair.m_pProxy1);
    }
    Leaving& leaving;
  };
  dropping_ = false;
  if (getNumOverlappingPairs() > 0) {
    Drop drop(leaving);
    btHashedOverlappingPairCache::processAllOverlappingPairs(&drop, dispatcher);
  }
  dropping_ = true;
}

}  // namespace engine
