#include "engine/physics/PairCache.h"

namespace engine {

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  if (!dropping_) btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                      btDispatcher* dispatcher) {
  if (!dropping_)
    btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
}

}  // namespace engine
