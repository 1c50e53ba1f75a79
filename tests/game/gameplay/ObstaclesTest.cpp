#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SubtractiveRandom.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/PathAnimation.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/gameplay/BadObstacle.h"
#include "game/gameplay/ImpulseFxController.h"
#include "game/gameplay/MovingObstacle.h"
#include "game/gameplay/PushObstacle.h"
#include "game/gameplay/RandomStartRotation.h"
#include "game/gameplay/RotateObstacle.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr int kHoleLayer = 12;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class ObstaclesTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameEvents::LocationFailed.Join(&failures, [this](GameLocation* const&) { ++failures; });
    ImpulseFxController::FxRequested.Join(&fxRequests,
                                          [this](const Vector3& hole, const Vector3& contact) {
                                            fxRequests.push_back({hole, contact});
                                          });
  }

  // A sliding ball on the floor plane, like the hole.
  engine::Rigidbody* Ball(int layer, Vector3 at) {
    GameObject* go = GameObject::CreateInactive("Ball");
    go->SetLayer(layer);
    go->transform()->SetPosition(at);
    auto* shape = go->AddComponent<engine::SphereCollider>();
    shape->SetRadius(0.5f);
    auto material = std::make_shared<engine::PhysicMaterial>();
    material->bounciness = 0.5f;
    material->bounceCombine = engine::PhysicMaterial::Combine::Maximum;
    shape->SetMaterial(material);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                         engine::RigidbodyConstraints::FreezeRotation);
    go->SetActive(true);
    return body;
  }

  engine::Collision Contact(engine::Rigidbody* other, Vector3 point, Vector3 velocity) {
    engine::Collision c;
    c.rigidbody = other;
    c.gameObject = other->gameObject();
    c.contactPoint = point;
    c.otherVelocity = velocity;
    return c;
  }

  struct Fx {
    Vector3 hole, contact;
  };
  int failures = 0;
  std::vector<Fx> fxRequests;
};

}  // namespace

TEST_F(ObstaclesTest, RotatingBarAfterFiveSeconds) {
  struct Case {
    float speed;
    bool vertical;
    float angle;
  };
  for (Case c : {Case{90, false, 90}, Case{-90, false, -450}, Case{90, true, 90}}) {
    SCOPED_TRACE(c.speed);
    GameObject* go = GameObject::Create("Bar");
    go->transform()->SetEulerAngles({0, 30, 0});  // the authored turn is replaced
    go->AddComponent<engine::BoxCollider>();
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetKinematic(true);
    auto* bar = go->AddComponent<RotateObstacle>();
    bar->speed = c.speed;
    bar->vertical = c.vertical;
    bar->obstacle = body;
    Frames(300);  // 5 s
    EXPECT_NEAR(bar->angle, c.angle, 1e-3f);
    Step(2);
    // The body follows at the physics step, within a step's turn of the angle.
    engine::Quaternion expected = c.vertical ? engine::Quaternion::Euler(0, 0, bar->angle)
                                             : engine::Quaternion::Euler(0, bar->angle, 0);
    ExpectNear(go->transform()->forward(), expected * Vector3::forward(), 0.05f);
    ExpectNear(go->transform()->up(), expected * Vector3::up(), 0.05f);
    engine::Object::Destroy(go);
    Frame();
  }
}

TEST_F(ObstaclesTest, BumperSpeedsTheHoleOnAndIgnoresBoxes) {
  auto* bumperObject = GameObject::Create("Bumper");
  auto* bumper = bumperObject->AddComponent<PushObstacle>();
  bumper->force = 3.0f;
  engine::Rigidbody* hole = Ball(kHoleLayer, {0, 0, 1});
  engine::Rigidbody* box = Ball(8, {2, 0, 1});

  box->SetVelocity({0, 0, -2});
  bumper->OnCollisionEnter(Contact(box, {2, 0, 0.5f}, {0, 0, -2}));
  ExpectNear(box->velocity(), {0, 0, -2});
  EXPECT_TRUE(fxRequests.empty()) << "no effect for a box";

  hole->SetVelocity({0, 0, -2});
  bumper->OnCollisionEnter(Contact(hole, {0, 0, 0.5f}, {0, 0, -2}));
  ExpectNear(hole->velocity(), {0, 0, -5});
  ASSERT_EQ(fxRequests.size(), 1u);
  ExpectNear(fxRequests[0].hole, {0, 0, 1});
  ExpectNear(fxRequests[0].contact, {0, 0, 0.5f});
}

TEST_F(ObstaclesTest, HoleBouncingOffABumperInThePhysicsLeavesFaster) {
  auto* bumperObject = GameObject::Create("Bumper");
  bumperObject->transform()->SetPosition({0, 0, 3});
  bumperObject->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 1});
  bumperObject->AddComponent<PushObstacle>()->force = 4.0f;
  engine::Rigidbody* hole = Ball(kHoleLayer, {0, 0, 0});
  hole->SetVelocity({0, 0, 6});
  Step(60);
  ASSERT_EQ(fxRequests.size(), 1u);
  EXPECT_LT(hole->velocity().z, 0.0f) << "it came back";
  EXPECT_GT(hole->velocity().magnitude(), 6.0f * 0.5f + 3.5f) << "bounce plus the kick";
}

TEST_F(ObstaclesTest, HazardFailsTheStageAtEveryTouchOfTheHole) {
  auto* hazardObject = GameObject::Create("Hazard");
  auto* hazard = hazardObject->AddComponent<BadObstacle>();
  engine::Rigidbody* hole = Ball(kHoleLayer, {0, 0, 1});
  engine::Rigidbody* box = Ball(8, {2, 0, 1});
  hazard->OnCollisionEnter(Contact(box, {}, {}));
  EXPECT_EQ(failures, 0);
  hazard->OnCollisionEnter(Contact(hole, {}, {}));
  hazard->OnCollisionEnter(Contact(hole, {}, {}));
  EXPECT_EQ(failures, 2);

  // Through the physics: a hole sliding into the hazard.
  failures = 0;
  auto* wall = GameObject::Create("HazardWall");
  wall->transform()->SetPosition({0, 0, -4});
  wall->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 1});
  wall->AddComponent<BadObstacle>();
  hole->SetVelocity({0, 0, -6});
  Step(60);
  EXPECT_GE(failures, 1);
}

TEST_F(ObstaclesTest, RandomStartRotationRepeatsPerLevelAndPlace) {
  struct Case {
    int levels;
    float z;
    int seed;
  };
  for (Case c : {Case{5, -3.7f, 2}, Case{0, 3.99f, 3}, Case{7, -0.5f, 7}, Case{0, 124.2f, 124}}) {
    SCOPED_TRACE(c.seed);
    PlayerInfoPrefs::LevelComplete().SetValue(c.levels);
    GameObject* go = GameObject::Create("Spinner");
    go->transform()->SetPosition({1, 0, c.z});
    auto* r = go->AddComponent<RandomStartRotation>();
    r->minAngle = -45;
    r->maxAngle = 45;
    EXPECT_EQ(r->Seed(), c.seed);
    Frame();
    engine::SubtractiveRandom random(c.seed);
    float expected = static_cast<float>(random.Next(-45, 45));
    ExpectNear(go->transform()->forward(),
               engine::Quaternion::Euler(0, expected, 0) * Vector3::forward());
  }
}

TEST_F(ObstaclesTest, MovingWallFollowsItsPathOnTheFloor) {
  GameObject* path = GameObject::CreateInactive("Path");
  path->transform()->SetPosition({0, 2, 0});
  auto* anim = path->AddComponent<engine::PathAnimation>();
  anim->waypoints = {{4, 0, 2}};
  anim->duration = 1.0f;
  anim->ease = engine::Ease::Linear;
  path->SetActive(true);
  GameObject* wall = GameObject::Create("Wall");
  wall->AddComponent<engine::BoxCollider>();
  auto* body = wall->AddComponent<engine::Rigidbody>();
  body->SetKinematic(true);
  auto* mover = wall->AddComponent<MovingObstacle>();
  mover->path = anim;
  mover->obstacle = body;
  Frames(31);
  Step(1);
  Vector3 at = wall->transform()->position();
  Vector3 guide = path->transform()->position();
  EXPECT_NEAR(at.x, guide.x, 0.15f);
  EXPECT_NEAR(at.z, guide.z, 0.15f);
  EXPECT_GT(at.x, 1.0f);
  EXPECT_FLOAT_EQ(at.y, 0.0f) << "the path's height is ignored";
}
