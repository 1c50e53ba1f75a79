#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/ResetEverything.h"

namespace physics_test {

// Writes every contact callback of its object as "<kind> <other object>".
class ContactLog : public engine::Component {
 public:
  std::vector<std::string> lines;
  engine::Collision lastEnter;

  void OnTriggerEnter(engine::Collider* other) override { Add("trigger-enter", other); }
  void OnTriggerExit(engine::Collider* other) override { Add("trigger-exit", other); }
  void OnCollisionEnter(const engine::Collision& c) override {
    lastEnter = c;
    Add("enter", c.collider);
  }
  void OnCollisionExit(const engine::Collision& c) override { Add("exit", c.collider); }

 private:
  void Add(const char* kind, engine::Collider* other) {
    lines.push_back(std::string(kind) + " " + (other ? other->gameObject()->name() : "?"));
  }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  static void ResetAll() { ResetEverything(); }

  // One frame that runs exactly one physics step.
  static void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i)
      engine::Application::Get().RunFrame(engine::Time::fixedDeltaTime);
  }

  static engine::GameObject* Box(const std::string& name, engine::Vector3 position,
                                 engine::Vector3 size, bool withBody) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    if (withBody) go->AddComponent<engine::Rigidbody>();
    return go;
  }

  // A static floor whose top is at y = 0.
  static engine::GameObject* Floor(float halfSize = 10.0f) {
    return Box("Floor", {0, -0.5f, 0}, {2 * halfSize, 1, 2 * halfSize}, false);
  }
};

}  // namespace physics_test
