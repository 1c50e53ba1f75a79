#include "engine/physics/IslandManager.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/Prefetch.h"

namespace engine {

namespace {

constexpr int kAhead = 16;

}  // namespace

void IslandManager::updateActivationState(btCollisionWorld* world, btDispatcher* /*dispatcher*/) {
  // Numbered as Bullet numbers them: with its union find built for static islands (the
  // default), only the bodies the solver moves take part.
  btCollisionObjectArray& objects = world->getCollisionObjectArray();
  int index = 0;
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject* o = objects[i];
#ifdef STATIC_SIMULATION_ISLAND_OPTIMIZATION
    if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
#else
    o->setIslandTag(index++);
#endif
    o->setCompanionId(-1);
    o->setHitFraction(1.0f);
  }
  initUnionFind(index);
  btOverlappingPairCache* cache = world->getPairCache();
  const int n = cache->getNumOverlappingPairs();
  if (n == 0) return;
  const btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
  const bool ahead = n >= kPrefetchFrom;
  for (int i = 0; i < n; ++i) {
    if (ahead && i + kAhead < n) {
      __builtin_prefetch(pairs[i + kAhead].m_pProxy0);
      __builtin_prefetch(pairs[i + kAhead].m_pProxy1);
    }
    // Flags and island tag.
    if (ahead && i + kAhead / 2 < n) {
      Prefetch(pairs[i + kAhead / 2].m_pProxy0->m_clientObject, 224, 232);
      Prefetch(pairs[i + kAhead / 2].m_pProxy1->m_clientObject, 224, 232);
    }
    auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    if (a && a->mergesSimulationIslands() && b && b->mergesSimulationIslands())
      getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
  }
}

}  // namespace engine
