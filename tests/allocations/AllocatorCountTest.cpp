// The counter sees every way the program reaches the heap, not only operator new.
#include <LinearMath/btAlignedObjectArray.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/ResetEverything.h"

namespace {

TEST(AllocatorCountTest, CountsEachAllocatorEntry) {
  if (!alloc_count::allocatorCounted()) GTEST_SKIP() << "the sanitizer owns malloc";
  // volatile: the compiler may not drop a malloc/free pair it can see through.
  struct Case {
    const char* name;
    void* (*allocate)();
  } cases[] = {
      {"malloc", [] { return std::malloc(24); }},
      {"calloc", [] { return std::calloc(3, 8); }},
      {"realloc", [] { return std::realloc(nullptr, 40); }},
      {"aligned_alloc", [] { return std::aligned_alloc(64, 128); }},
      {"posix_memalign",
       [] {
         void* p = nullptr;
         return posix_memalign(&p, 32, 64) == 0 ? p : nullptr;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t before = alloc_count::Allocations();
    void* volatile p = c.allocate();
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(alloc_count::Allocations() - before, 1u);
    std::free(p);
  }
  size_t before = alloc_count::Allocations();
  auto owned = std::make_unique<int>(7);
  EXPECT_EQ(alloc_count::Allocations() - before, 1u) << "operator new, once (it calls malloc)";
}

TEST(AllocatorCountTest, CountsBulletsAlignedArrays) {
  size_t before = alloc_count::Allocations(), bulletBefore = alloc_count::BulletAllocations();
  btAlignedObjectArray<int> values;
  for (int i = 0; i < 100; ++i) values.push_back(i);
  size_t grown = alloc_count::BulletAllocations() - bulletBefore;
  EXPECT_GE(grown, 1u);
  EXPECT_EQ(alloc_count::Allocations() - before, grown) << "counted once each";
}

// A pile of awake boxes kept shifting, with fast ones sweeping: once the solver's arrays and the
// predictive contacts have their working size, steps take nothing from the heap.
TEST(PhysicsAllocationTest, ShiftingPileStepsAllocateNothing) {
  using namespace engine;
  ResetEverything();
  auto* floor = GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
  std::vector<Rigidbody*> thrown;
  for (int i = 0; i < 240; ++i) {
    auto* box = GameObject::Create("Box");
    box->transform()->SetPosition({static_cast<float>(i % 8) * 1.02f, 0.6f + (i / 64) * 1.1f,
                                   static_cast<float>((i / 8) % 8) * 1.02f});
    box->AddComponent<BoxCollider>();
    auto* rb = box->AddComponent<Rigidbody>();
    rb->SetSleepThreshold(0.0f);
    rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    thrown.push_back(rb);
  }
  World::Get().RunStart();
  // Every half second a few boxes are thrown down fast and the pile shifts.
  auto steps = [&](int from, int count) {
    for (int i = from; i < from + count; ++i) {
      if (i % 25 == 0)
        for (size_t k = static_cast<size_t>(i / 25) % 7; k < thrown.size(); k += 7)
          thrown[k]->SetVelocity({0, -25, 0});
      PhysicsWorld::Get().Step(0.02f);
    }
  };
  steps(0, 300);
  size_t before = alloc_count::BulletAllocations();
  steps(300, 600);
  EXPECT_EQ(alloc_count::BulletAllocations() - before, 0u);
  ResetEverything();
}

}  // namespace
