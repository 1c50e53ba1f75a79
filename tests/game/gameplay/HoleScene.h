#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/geometry/Mesh.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEvents.h"
#include "game/core/ScreensState.h"
#include "game/gameplay/GameRulesConfig.h"
#include "game/gameplay/HoleLaunchInputHandler.h"
#include "game/gameplay/HoleLaunchInputUI.h"
#include "game/gameplay/HoleMovementController.h"
#include "support/ResetEverything.h"

namespace gameplay_test {

// Layers of the test scene. The hole must be on 12.
constexpr int kFloorLayer = 8;
constexpr int kHoleLayer = 12;

// A hole on a 12 x 12 floor with walls, a full-screen launch surface under an event system,
// and the launch input wired to the hole, tuned as the game ships it.
class HoleScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    rules = std::make_shared<GameRulesConfig>();
    BuildField();
    BuildHole();
    BuildInput();
    Frame();  // everything has started, as in a running scene
  }
  void TearDown() override { ResetAll(); }

  static void ResetAll() { ResetEverything(); }

  void BuildField(float halfSize = 6.0f) {
    auto* floor = engine::GameObject::Create("Floor");
    floor->SetLayer(kFloorLayer);
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({2 * halfSize, 1, 2 * halfSize});
    struct Wall {
      engine::Vector3 position, size;
    };
    const float h = halfSize + 0.5f;
    for (Wall w : {Wall{{h, 0.5f, 0}, {1, 1, 2 * h}}, Wall{{-h, 0.5f, 0}, {1, 1, 2 * h}},
                   Wall{{0, 0.5f, h}, {2 * h, 1, 1}}, Wall{{0, 0.5f, -h}, {2 * h, 1, 1}}}) {
      auto* wall = engine::GameObject::Create("Wall");
      wall->transform()->SetPosition(w.position);
      wall->AddComponent<engine::BoxCollider>()->SetSize(w.size);
    }
  }

  void BuildHole() {
    // The hole slides on the floor plane: no gravity, no height, no tilt; it does not rub the
    // floor and bounces off walls.
    engine::Physics::IgnoreLayerCollision(kHoleLayer, kFloorLayer);
    auto* go = engine::GameObject::CreateInactive("Hole");
    go->SetLayer(kHoleLayer);
    auto* shape = go->AddComponent<engine::SphereCollider>();
    shape->SetRadius(0.5f);
    auto material = std::make_shared<engine::PhysicMaterial>();
    material->friction = 0.0f;
    material->frictionCombine = engine::PhysicMaterial::Combine::Minimum;
    material->bounciness = 0.5f;
    material->bounceCombine = engine::PhysicMaterial::Combine::Maximum;
    shape->SetMaterial(material);
    body = go->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetDrag(1.5f);
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                         engine::RigidbodyConstraints::FreezeRotation);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);

    auto* tongue = engine::GameObject::Create("Direction", go->transform());
    tongue->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Quad();
    indicator = tongue->AddComponent<engine::MeshRenderer>();
    indicator->SetEnabled(false);

    hole = go->AddComponent<HoleMovementController>();
    hole->rgBody = body;
    hole->directionShow = indicator;
    hole->speedHole = 5.0f;
    hole->scaleTongue = {1.0f, 1.0f, 0.5f};
    hole->minScale = 0.5f;
    go->SetActive(true);
  }

  void BuildInput() {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* canvas = engine::GameObject::CreateInactive("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->SetActive(true);
    auto* surfaceObject = engine::GameObject::CreateInactive("LaunchSurface", canvas->transform());
    surfaceObject->AddComponent<engine::RectTransform>()->Stretch();
    surfaceObject->AddComponent<engine::Image>()->color = engine::Color::clear();
    surface = surfaceObject->AddComponent<HoleLaunchInputUI>();
    surfaceObject->SetActive(true);

    auto* handlerObject = engine::GameObject::CreateInactive("LaunchInput");
    handler = handlerObject->AddComponent<HoleLaunchInputHandler>();
    handler->input = surface;
    handler->holeMovement = hole;
    handler->rules = rules;
    handler->maxDistance = 4.0f;
    handler->minDistanceSqr = 0.04f;
    handlerObject->SetActive(true);
  }

  // A pull-back from the centre of the screen by `pull` pixels, in steps, then a release.
  void Drag(engine::Vector2 pull, int steps = 4) {
    const engine::Vector2 start{540, 960};
    engine::Input::InjectPress(start);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      engine::Input::InjectMove(start + pull * (static_cast<float>(i) / steps));
      Frame();
    }
    engine::Input::InjectRelease(start + pull);
    Frame();
  }

  static void Frame(int count = 1) { engine::Application::Get().RunFrames(count); }

  // Frames until `done` holds, at most `limit`; false on timeout.
  template <class Pred>
  static bool RunUntil(Pred done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  std::shared_ptr<GameRulesConfig> rules;
  engine::Rigidbody* body = nullptr;
  engine::MeshRenderer* indicator = nullptr;
  HoleMovementController* hole = nullptr;
  HoleLaunchInputUI* surface = nullptr;
  HoleLaunchInputHandler* handler = nullptr;
};

}  // namespace gameplay_test
