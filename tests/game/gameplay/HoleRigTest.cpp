#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/geometry/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/BoxesPhysicsInteractions.h"
#include "game/gameplay/GameLocation.h"
#include "game/gameplay/HoleController.h"
#include "game/gameplay/HoleMovementController.h"
#include "game/gameplay/HoleTransformFollower.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

constexpr int kBoxes = 8, kHoleFloor = 9, kZones = 10, kHole = 12;

// The hole rig as the game scene lays it out, built in code.
struct Rig {
  HoleController* controller;
  HoleMovementController* movement;
  BoxesPhysicsInteractions* interactions;
};

class HoleRigTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    for (int l : {kBoxes, kHoleFloor, kZones, kHole})
      for (int m = 0; m < 32; ++m) Physics::IgnoreLayerCollision(l, m, true);
    Physics::IgnoreLayerCollision(kBoxes, 0, false);
    Physics::IgnoreLayerCollision(kBoxes, kBoxes, false);
    Physics::IgnoreLayerCollision(kBoxes, kHoleFloor, false);
    Physics::IgnoreLayerCollision(kBoxes, kZones, false);
    Physics::IgnoreLayerCollision(kHole, 0, false);
    config = std::make_shared<PhysicsConfig>();
    rig = BuildRig();
  }

  HoleBoxTriggerEventRaiser* Zone(Transform* parent, const char* name, float radius, Vector3 at) {
    GameObject* z = GameObject::Create(name, parent);
    z->SetLayer(kZones);
    z->transform()->SetLocalPosition(at);
    auto* s = z->AddComponent<SphereCollider>();
    s->SetRadius(radius);
    s->SetTrigger(true);
    return z->AddComponent<HoleBoxTriggerEventRaiser>();
  }

  Rig BuildRig() {
    GameObject* root = GameObject::CreateInactive("HoleRig");
    GameObject* hole = GameObject::Create("Hole", root->transform());
    hole->SetLayer(kHole);
    hole->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* body = hole->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetDrag(1.0f);
    body->SetConstraints(RigidbodyConstraints::FreezePositionY |
                         RigidbodyConstraints::FreezeRotation);
    auto* movement = hole->AddComponent<HoleMovementController>();
    movement->rgBody = body;

    GameObject* plate = GameObject::Create("Floor", root->transform());
    plate->SetLayer(kHoleFloor);
    auto* mesh = plate->AddComponent<MeshCollider>();
    mesh->SetMesh(Mesh::PlateWithOpening(20.0f, 0.9f));
    auto slippery = std::make_shared<PhysicMaterial>();
    slippery->friction = 0.0f;
    slippery->frictionCombine = PhysicMaterial::Combine::Minimum;
    mesh->SetMaterial(slippery);
    auto* plateBody = plate->AddComponent<Rigidbody>();
    plateBody->SetKinematic(true);
    auto* follower = plate->AddComponent<HoleTransformFollower>();
    follower->rb = plateBody;
    follower->target = hole->transform();
    follower->holeMovement = movement;
    auto* floorRaiser = plate->AddComponent<HoleBoxCollideEventRaiser>();

    auto* controller = root->AddComponent<HoleController>();
    controller->holeMovement = movement;
    controller->activator = Zone(hole->transform(), "Activator", 1.8f, {0, 0.3f, 0});
    controller->sucker = Zone(hole->transform(), "Sucker", 0.8f, {0, 0.0f, 0});
    controller->fall = Zone(hole->transform(), "Fall", 0.6f, {0, -1.4f, 0});
    controller->floor = floorRaiser;

    GameObject* ix = GameObject::CreateInactive("Interactions");
    auto* interactions = ix->AddComponent<BoxesPhysicsInteractions>();
    interactions->physicsConfig = config;
    interactions->holeController = controller;
    root->SetActive(true);
    ix->SetActive(true);
    return {controller, movement, interactions};
  }

  BoxBehaviour* Box(Transform* parent, Vector3 at, bool activateWithHole = false) {
    GameObject* go = GameObject::Create("Box", parent);
    go->SetLayer(kBoxes);
    go->transform()->SetPosition(at);
    auto* col = go->AddComponent<BoxCollider>();
    col->SetSize({0.5f, 0.5f, 0.5f});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    auto* box = go->AddComponent<BoxBehaviour>();
    box->physicsConfig = config;
    box->rb = rb;
    box->boxCollider = col;
    box->activateWithHole = activateWithHole;
    return box;
  }

  GameLocation* Location(std::vector<Vector3> boxes, bool activateWithHole = false) {
    GameObject* root = GameObject::CreateInactive("Location");
    GameObject* entry = GameObject::Create("Entry", root->transform());
    entry->transform()->SetPosition({0, 0, -4});
    for (Vector3 p : boxes) Box(root->transform(), p, activateWithHole);
    auto* loc = root->AddComponent<GameLocation>();
    loc->entryPoint = entry->transform();
    root->SetActive(true);
    return loc;
  }

  std::shared_ptr<PhysicsConfig> config;
  Rig rig{};
};

}  // namespace

TEST_F(HoleRigTest, BoxesNearTheHoleArePulledInAndFallThrough) {
  GameLocation* loc = Location({{0.9f, 0.25f, -4.0f}, {-0.6f, 0.25f, -4.6f}, {5, 0.25f, 5}});
  int collected = 0;
  GameEvents::CollectBlock.Join(this, [&] { ++collected; });
  GameEvents::InvokeLocationStarted(loc);
  EXPECT_EQ(rig.movement->transform()->position(), (Vector3{0, 0, -4}));
  loc->ActivatePhysics([] { return Vector3::zero(); });
  Step(150);
  EXPECT_EQ(collected, 2);
  EXPECT_FALSE(loc->Boxes()[0]->gameObject()->activeSelf());
  EXPECT_FALSE(loc->Boxes()[1]->gameObject()->activeSelf());
  // The far box stays where it stood, on the plate.
  Vector3 far = loc->Boxes()[2]->transform()->position();
  EXPECT_NEAR(far.y, 0.25f, 0.05f);
  EXPECT_NEAR(far.x, 5.0f, 0.05f);
}

TEST_F(HoleRigTest, LaunchedHoleSwallowsWhatItPassesAndWakesBoxesWaitingForIt) {
  GameLocation* loc = Location({{0, 0.25f, 0}, {0.2f, 0.25f, 3}}, true);
  int collected = 0;
  GameEvents::CollectBlock.Join(this, [&] { ++collected; });
  GameEvents::InvokeLocationStarted(loc);
  loc->ActivatePhysics([] { return Vector3::zero(); });
  Step(5);
  EXPECT_TRUE(loc->Boxes()[0]->rb->isKinematic()) << "waits for the hole";
  rig.movement->Move({0, 50});  // 10 units/s towards +Z
  Step(250);
  EXPECT_EQ(collected, 2);
}
