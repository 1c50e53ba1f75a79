#include <cmath>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, SwitchingKindChangesMotion) {
  struct Case {
    const char* name;
    bool startKinematic;
    bool falls;  // after switching
  };
  for (Case c :
       {Case{"kinematic to dynamic", true, true}, Case{"dynamic to kinematic", false, false}}) {
    SCOPED_TRACE(c.name);
    ResetAll();
    auto* rb = Box("Box", {0, 5, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
    rb->SetKinematic(c.startKinematic);
    Step(10);
    float before = rb->transform()->position().y;
    EXPECT_NEAR(before, c.startKinematic ? 5.0f : 4.9f, c.startKinematic ? 1e-5f : 0.2f);

    rb->SetKinematic(!c.startKinematic);
    EXPECT_EQ(rb->velocity(), Vector3::zero()) << "switching clears the velocity";
    Step(25);
    float after = rb->transform()->position().y;
    if (c.falls) {
      EXPECT_LT(after, before - 0.5f);
    } else {
      EXPECT_NEAR(after, before, 1e-5f);
    }
  }
}

TEST_F(RigidbodyTest, ForceModesOverOneStep) {
  struct Case {
    ForceMode mode;
    float expectedVx;  // mass 2, push (4, 0, 0), one step of 0.02 s
  };
  for (Case c :
       {Case{ForceMode::Force, 4.0f / 2.0f * 0.02f}, Case{ForceMode::Acceleration, 4.0f * 0.02f},
        Case{ForceMode::Impulse, 4.0f / 2.0f}, Case{ForceMode::VelocityChange, 4.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    ResetAll();
    auto* rb = Box("Box", {0, 5, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
    rb->SetMass(2.0f);
    rb->SetUseGravity(false);
    rb->AddForce({4, 0, 0}, c.mode);
    Step();
    EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f);
    // Forces last one step; impulses are not repeated.
    Step();
    EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f);
  }
}

TEST_F(RigidbodyTest, VelocityChangeAddsToTheCurrentVelocityAtOnce) {
  auto* rb = Box("Box", {0, 5, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetMass(3.0f);
  rb->AddForce({0.2f, 0, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-6f);
  rb->AddForce({0.2f, 0, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->velocity().x, 0.4f, 1e-6f);
}

TEST_F(RigidbodyTest, ForcesOnKinematicOrInactiveBodiesAreIgnored) {
  auto* kinematic = Box("Kinematic", {0, 5, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
  kinematic->SetKinematic(true);
  auto* inactive = Box("Inactive", {5, 5, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
  inactive->gameObject()->SetActive(false);
  for (Rigidbody* rb : {kinematic, inactive}) {
    rb->AddForce({0, 10, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(rb->velocity(), Vector3::zero()) << rb->gameObject()->name();
  }
}

TEST_F(RigidbodyTest, GravitySwitchAtRunTime) {
  auto* rb = Box("Box", {0, 5, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  Step(20);
  EXPECT_NEAR(rb->transform()->position().y, 5.0f, 1e-5f);
  rb->SetUseGravity(true);
  Step(20);
  EXPECT_LT(rb->transform()->position().y, 4.5f);
}

TEST_F(RigidbodyTest, ConstraintsHoldAxes) {
  auto* rb = Box("Box", {0, 5, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
  rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rb->SetVelocity({1, 3, 0});
  rb->SetAngularVelocity({0, 2, 0});
  EXPECT_EQ(rb->velocity(), Vector3(1, 0, 0)) << "a frozen axis keeps no velocity";
  EXPECT_EQ(rb->angularVelocity(), Vector3::zero());
  Step(25);
  Vector3 p = rb->transform()->position();
  EXPECT_NEAR(p.y, 5.0f, 1e-5f) << "gravity cannot move a frozen axis";
  EXPECT_NEAR(p.x, 0.5f, 0.01f);
}

TEST_F(RigidbodyTest, SleepHoldsABodyUntilWoken) {
  auto* rb = Box("Box", {0, 5, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
  Step();
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  Step(20);
  EXPECT_NEAR(rb->transform()->position().y, 5.0f, 0.01f);
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  Step(20);
  EXPECT_LT(rb->transform()->position().y, 4.5f);
}

TEST_F(RigidbodyTest, ASleepingKinematicBodyWakesWhenMoved) {
  auto* rb = Box("Pusher", {0, 0.5f, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
  rb->SetKinematic(true);
  rb->Sleep();
  ASSERT_TRUE(rb->IsSleeping());
  rb->MovePosition({1, 0.5f, 0});
  Step();
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_NEAR(rb->transform()->position().x, 1.0f, 1e-5f);
  // Left alone it falls asleep, so that what rests on it can sleep too; a move wakes it.
  Step(200);
  EXPECT_TRUE(rb->IsSleeping());
  rb->MovePosition({2, 0.5f, 0});
  Step();
  EXPECT_FALSE(rb->IsSleeping());
}

// A kinematic body on the move wakes what it passes close by, before it touches: a box resting
// beside the hole's path is awake when the hole reaches it.
TEST_F(RigidbodyTest, AMovingKinematicBodyWakesASleepingBodyItPassesClose) {
  Floor();
  auto* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
  // Eight centimetres to the side: apart, but within the broad phase's padding.
  auto* pusher = Box("Pusher", {-1.08f, 0.5f, -1}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
  pusher->SetKinematic(true);
  Step(200);
  ASSERT_TRUE(box->IsSleeping());
  for (int i = 1; i <= 20; ++i) {
    pusher->MovePosition({-1.08f, 0.5f, -1.0f + 0.05f * static_cast<float>(i)});
    Step();
  }
  EXPECT_FALSE(box->IsSleeping());
  EXPECT_NEAR(box->transform()->position().x, 0.0f, 1e-3f) << "passed close, never touched";
}

TEST_F(RigidbodyTest, ARestingBodyFallsAsleepAndAForceWakesIt) {
  Floor();
  auto* rb = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
  Step(200);
  EXPECT_TRUE(rb->IsSleeping());
  rb->AddForce({3, 0, 0}, ForceMode::VelocityChange);
  EXPECT_FALSE(rb->IsSleeping());
  Step(5);
  EXPECT_GT(rb->transform()->position().x, 0.1f);
}

TEST_F(RigidbodyTest, KinematicMoveHasVelocityAndTeleportHasNone) {
  // MovePosition lets the world derive the body's velocity, so it pushes and carries what it
  // meets; setting the transform teleports without motion.
  struct Case {
    bool teleport;
    float expectedVx;
  };
  for (Case c : {Case{false, 5.0f}, Case{true, 0.0f}}) {
    SCOPED_TRACE(c.teleport ? "teleport" : "move");
    ResetAll();
    Floor();
    auto* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
    auto* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
    pusher->SetKinematic(true);
    Step(5);
    for (int i = 1; i <= 30; ++i) {
      Vector3 target{-2.0f + 0.1f * static_cast<float>(i), 0.5f, 0};
      if (c.teleport) {
        pusher->transform()->SetPosition(target);
      } else {
        pusher->MovePosition(target);
      }
      Step();
      EXPECT_NEAR(pusher->velocity().x, c.expectedVx, 1e-3f);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(pusher->position().x, 1.0f, 1e-4f);
    if (!c.teleport) {
      EXPECT_GT(box->transform()->position().x, 0.8f) << "the box was pushed";
    }
  }
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsADynamicBody) {
  auto* rb = Box("Box", {0, 5, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({1, 0, 0});
  Step();
  rb->transform()->SetPosition({10, 2, 3});
  Step();
  EXPECT_NEAR(rb->position().x, 10.02f, 1e-3f);
  EXPECT_NEAR(rb->position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f) << "a teleport keeps the velocity";
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
  struct Case {
    engine::CollisionDetectionMode mode;
    bool passes;
  };
  for (Case c : {Case{engine::CollisionDetectionMode::Discrete, true},
                 Case{engine::CollisionDetectionMode::Continuous, false}}) {
    SCOPED_TRACE(c.passes ? "discrete" : "continuous");
    ResetAll();
    Box("Wall", {0, 0, 0}, {0.1f, 4, 4}, false);
    auto* ball = engine::GameObject::Create("Ball");
    ball->transform()->SetPosition({-3, 0, 0});
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetCollisionDetectionMode(c.mode);
    rb->SetVelocity({150, 0, 0});  // 3 units per step
    Step(3);
    EXPECT_EQ(rb->transform()->position().x > 0.0f, c.passes)
        << "x = " << rb->transform()->position().x;
  }
}

TEST_F(RigidbodyTest, BadValuesAreLoggedAndRefused) {
  auto* rb = Box("Box", {0, 5, 0}, {1, 1, 1}, true)->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({1, 0, 0});
  const float nan = std::nanf("");
  struct Case {
    const char* name;
    void (*apply)(Rigidbody*, float);
  };
  const Case cases[] = {
      {"zero mass", [](Rigidbody* r, float) { r->SetMass(0.0f); }},
      {"negative mass", [](Rigidbody* r, float) { r->SetMass(-1.0f); }},
      {"NaN mass", [](Rigidbody* r, float n) { r->SetMass(n); }},
      {"NaN velocity",
       [](Rigidbody* r, float n) {
         r->SetVelocity({n, 0, 0});
       }},
      {"NaN force",
       [](Rigidbody* r, float n) {
         r->AddForce({0, n, 0}, ForceMode::Force);
       }},
      {"infinite impulse",
       [](Rigidbody* r, float) {
         r->AddForce({INFINITY, 0, 0}, ForceMode::Impulse);
       }},
      {"NaN angular velocity",
       [](Rigidbody* r, float n) {
         r->SetAngularVelocity({0, n, 0});
       }},
      {"NaN move",
       [](Rigidbody* r, float n) {
         r->MovePosition({n, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    c.apply(rb, nan);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    Step();
    EXPECT_EQ(rb->mass(), 1.0f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
    EXPECT_TRUE(std::isfinite(rb->transform()->position().x));
  }
}

TEST_F(RigidbodyTest, ColliderAddedBeforeOrAfterTheBodyShapesIt) {
  for (bool colliderFirst : {true, false}) {
    SCOPED_TRACE(colliderFirst ? "collider first" : "body first");
    ResetAll();
    Floor();
    auto* go = engine::GameObject::Create("Box");
    go->transform()->SetPosition({0, 2, 0});
    if (colliderFirst) go->AddComponent<engine::BoxCollider>();
    go->AddComponent<Rigidbody>();
    if (!colliderFirst) go->AddComponent<engine::BoxCollider>();
    Step(100);
    EXPECT_NEAR(go->transform()->position().y, 0.5f, 0.05f) << "it falls and lands on the floor";
  }
}

TEST_F(RigidbodyTest, ColliderStaysWhenItsBodyIsDestroyed) {
  auto* platform = Box("Platform", {0, 0, 0}, {4, 1, 4}, true);
  platform->GetComponent<Rigidbody>()->SetKinematic(true);
  auto* box = Box("Box", {0, 1.5f, 0}, {1, 1, 1}, true);
  Step(30);
  engine::Object::Destroy(platform->GetComponent<Rigidbody>());
  Step(60);
  EXPECT_NEAR(box->transform()->position().y, 1.0f, 0.05f) << "the platform still holds the box";
}

// A whole object turned off leaves the world at once and comes back shaped by its colliders;
// a collider on a child turned off reshapes its parent's body, which stays.
TEST_F(RigidbodyTest, TurningObjectsOffAndOnKeepsBodiesShaped) {
  Floor();
  auto* box = Box("Box", {0, 3, 0}, {1, 1, 1}, true);
  box->SetActive(false);
  Step(10);
  EXPECT_NEAR(box->transform()->position().y, 3.0f, 1e-5f) << "off, it does not fall";
  box->SetActive(true);
  Step(100);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f) << "back on, it lands on the floor";

  auto* platform = engine::GameObject::Create("Platform");
  platform->transform()->SetPosition({5, 1, 0});
  platform->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* top = engine::GameObject::Create("Top");
  top->transform()->SetParent(platform->transform(), false);
  top->AddComponent<engine::BoxCollider>()->SetSize({3, 0.2f, 3});
  auto* rider = Box("Rider", {5, 1.7f, 0}, {1, 1, 1}, true);
  Step(30);
  EXPECT_NEAR(rider->transform()->position().y, 1.6f, 0.05f) << "the platform holds it";
  top->SetActive(false);
  Step(30);
  EXPECT_LT(rider->transform()->position().y, 1.2f) << "the platform lost its only collider";
  engine::Object::Destroy(rider);
  top->SetActive(true);
  auto* second = Box("Second", {5, 2.5f, 0}, {1, 1, 1}, true);
  Step(100);
  EXPECT_NEAR(second->transform()->position().y, 1.6f, 0.05f) << "with it back, it holds again";
}

}  // namespace
}  // namespace physics_test
