// The counter sees every way the program reaches the heap, not only operator new.
#include <LinearMath/btAlignedObjectArray.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// `steps(from, count)` runs physics steps from..from+count: 300 warm the pools, and the next 600
// must take nothing from Bullet's allocator.
template <class Steps>
void ExpectWarmStepsTakeNothingFromBullet(Steps& steps) {
  steps(0, 300);
  size_t before = alloc_count::BulletAllocations();
  steps(300, 600);
  EXPECT_EQ(alloc_count::BulletAllocations() - before, 0u);
}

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
  ExpectWarmStepsTakeNothingFromBullet(steps);
  ResetEverything();
}

// A moving floor of several pieces (one compound body) that boxes keep landing on: each landing
// is a new pair with the compound, whose contacts live per piece. Once the pools are warm, no
// landing takes anything from the heap.
TEST(PhysicsAllocationTest, BoxesLandingOnAMovingCompoundFloorAllocateNothing) {
  using namespace engine;
  ResetEverything();
  auto* floor = GameObject::Create("Floor");
  for (int i = 0; i < 6; ++i) {
    auto* piece = floor->AddComponent<BoxCollider>();
    piece->SetCenter({static_cast<float>(i % 3) * 4.0f - 4.0f, -0.25f, (i / 3) * 4.0f - 2.0f});
    piece->SetSize({4, 0.5f, 4});
  }
  auto* floorBody = floor->AddComponent<Rigidbody>();
  floorBody->SetKinematic(true);
  std::vector<Transform*> boxes;
  for (int i = 0; i < 48; ++i) {
    auto* box = GameObject::Create("Box");
    box->transform()->SetPosition({static_cast<float>(i % 8) * 1.2f - 4.2f, 0.5f + (i / 16) * 0.8f,
                                   (i / 8) % 2 * 2.0f - 1.0f});
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>()->SetSleepThreshold(0.0f);
    boxes.push_back(box->transform());
  }
  World::Get().RunStart();
  // The floor sways; every few steps one box is lifted well clear, to land again.
  auto steps = [&](int from, int count) {
    for (int i = from; i < from + count; ++i) {
      floorBody->MovePosition({0.5f * std::sin(static_cast<float>(i) * 0.05f), 0, 0});
      if (i % 5 == 0) {
        Transform* t = boxes[static_cast<size_t>(i / 5) % boxes.size()];
        Vector3 p = t->position();
        t->SetPosition({std::clamp(p.x, -5.5f, 5.5f), 3.0f, std::clamp(p.z, -3.5f, 3.5f)});
      }
      PhysicsWorld::Get().Step(0.02f);
    }
  };
  ExpectWarmStepsTakeNothingFromBullet(steps);
  ResetEverything();
}

}  // namespace
