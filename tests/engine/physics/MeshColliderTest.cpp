#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/geometry/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Mesh;
using engine::MeshCollider;
using engine::PhysicMaterial;
using engine::Rigidbody;
using engine::Vector3;

class MeshColliderTest : public PhysicsFixture {
 protected:
  static std::shared_ptr<PhysicMaterial> Slippery() {
    auto m = std::make_shared<PhysicMaterial>();
    m->friction = 0.0f;
    m->frictionCombine = PhysicMaterial::Combine::Minimum;
    return m;
  }

  static GameObject* Plate(float halfSize, float opening, bool kinematicBody,
                           std::shared_ptr<PhysicMaterial> material) {
    // Built inactive and then switched on, as templates are, so the body is never dynamic.
    auto* go = GameObject::CreateInactive("Plate");
    auto* mesh = go->AddComponent<MeshCollider>();
    mesh->SetMesh(Mesh::PlateWithOpening(halfSize, opening));
    mesh->SetMaterial(std::move(material));
    if (kinematicBody) go->AddComponent<Rigidbody>()->SetKinematic(true);
    go->SetActive(true);
    return go;
  }
};

TEST_F(MeshColliderTest, KinematicPlateSlidesUnderARestingBoxUntilItFallsThroughTheOpening) {
  struct Case {
    const char* name;
    bool slippery;
    bool boxStaysPut;
  };
  for (Case c : {Case{"zero friction", true, true}, Case{"default friction", false, false}}) {
    SCOPED_TRACE(c.name);
    ResetAll();
    auto* plate = Plate(6.0f, 1.0f, true, c.slippery ? Slippery() : nullptr);
    auto* plateBody = plate->GetComponent<Rigidbody>();
    auto* box = Box("Box", {3, 0.4f, 0}, {0.8f, 0.8f, 0.8f}, true);
    Step(30);
    ASSERT_NEAR(box->transform()->position().y, 0.4f, 0.02f);

    // The opening travels towards the box at 2 units/s.
    float maxDrift = 0.0f;
    bool fell = false;
    for (int i = 1; i <= 100; ++i) {
      float plateX = 0.04f * static_cast<float>(i);
      plateBody->MovePosition({plateX, 0, 0});
      Step();
      Vector3 p = box->transform()->position();
      if (plateX < 1.5f) maxDrift = std::max(maxDrift, std::fabs(p.x - 3.0f));
      if (p.y < -1.0f) fell = true;
    }
    if (c.boxStaysPut) {
      EXPECT_LT(maxDrift, 0.02f) << "the plate dragged the box";
      EXPECT_TRUE(fell) << "the box fell through the opening";
    } else {
      EXPECT_GT(maxDrift, 0.2f) << "friction carries the box along";
    }
  }
}

TEST_F(MeshColliderTest, BoxSlidesOverTriangleSeamsWithoutBumping) {
  // Creation order decides which side of the contact the mesh is on.
  for (bool plateFirst : {true, false}) {
    SCOPED_TRACE(plateFirst ? "plate first" : "box first");
    ResetAll();
    if (plateFirst) Plate(8.0f, 0.5f, false, Slippery());
    auto* box = Box("Box", {-6, 0.25f, 3}, {0.5f, 0.5f, 0.5f}, true);
    if (!plateFirst) Plate(8.0f, 0.5f, false, Slippery());
    auto* rb = box->GetComponent<Rigidbody>();
    Step(20);
    rb->SetVelocity({4, 0, 0});
    float maxRise = 0.0f, maxVy = 0.0f;
    for (int i = 0; i < 150; ++i) {  // 12 units across the fan of triangles
      Step();
      maxRise = std::max(maxRise, box->transform()->position().y - 0.25f);
      maxVy = std::max(maxVy, std::fabs(rb->velocity().y));
    }
    EXPECT_LT(maxRise, 0.02f);
    EXPECT_LT(maxVy, 0.2f);
    EXPECT_NEAR(rb->velocity().x, 4.0f, 0.2f) << "nothing caught the box";
  }
}

TEST_F(MeshColliderTest, UnusableMeshesAreLoggedAndTheWorldGoesOn) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> (*make)();
  };
  const Case cases[] = {
      {"no triangles",
       [] {
         auto m = std::make_shared<Mesh>();
         m->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
         return m;
       }},
      {"index out of range",
       [] {
         auto m = Mesh::Quad();
         m->triangles.back() = 99;
         return m;
       }},
      {"vertex not finite",
       [] {
         auto m = Mesh::Quad();
         m->vertices[0].x = std::nanf("");
         return m;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    engine::LogCapture log;
    auto* floor = GameObject::Create("Floor");
    floor->AddComponent<MeshCollider>()->SetMesh(c.make());
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
    auto* box = Box("Box", {0, 1, 0}, {1, 1, 1}, true);
    Step(60);
    EXPECT_LT(box->transform()->position().y, -1.0f) << "nothing stops the box";
  }
}

TEST_F(MeshColliderTest, ConcaveMeshCannotShapeADynamicBody) {
  engine::LogCapture log;
  auto* go = GameObject::Create("Plate");
  go->transform()->SetPosition({0, 2, 0});
  go->AddComponent<MeshCollider>()->SetMesh(Mesh::Quad());
  go->AddComponent<Rigidbody>();
  EXPECT_TRUE(log.Contains("concave mesh collider cannot shape a dynamic body"));
  Step(10);
  EXPECT_LT(go->transform()->position().y, 2.0f) << "the body still falls";
}

TEST_F(MeshColliderTest, ConvexMeshShapesADynamicBody) {
  Floor();
  auto* go = GameObject::Create("Cube");
  go->transform()->SetPosition({0, 2, 0});
  auto* mesh = go->AddComponent<MeshCollider>();
  mesh->SetMesh(Mesh::Cube());
  mesh->SetConvex(true);
  go->AddComponent<Rigidbody>();
  Step(100);
  EXPECT_NEAR(go->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(MeshColliderTest, CollidersOfOneMeshShareItUntilItIsEditedAndSetAgain) {
  Floor();
  // A fresh cube, so editing it leaves the built-in one alone.
  auto shared = Mesh::Cube();
  MeshCollider* colliders[2];
  GameObject* cubes[2];
  for (int i = 0; i < 2; ++i) {
    cubes[i] = GameObject::Create("Cube");
    cubes[i]->transform()->SetPosition({static_cast<float>(i) * 3.0f, 2, 0});
    colliders[i] = cubes[i]->AddComponent<MeshCollider>();
    colliders[i]->SetConvex(true);
    colliders[i]->SetMesh(shared);
    cubes[i]->AddComponent<Rigidbody>();
  }
  Step(100);
  for (GameObject* cube : cubes) EXPECT_NEAR(cube->transform()->position().y, 0.5f, 0.05f);

  // Twice the size, set again on the first collider only: the shared geometry must not be the
  // stale one for it, nor change under the second.
  for (Vector3& v : shared->vertices) v = v * 2.0f;
  ++shared->version;
  colliders[0]->SetMesh(shared);
  cubes[0]->transform()->SetPosition({0, 3, 0});
  cubes[1]->transform()->SetPosition({3, 3, 0});
  Step(100);
  EXPECT_NEAR(cubes[0]->transform()->position().y, 1.0f, 0.05f);
  EXPECT_NEAR(cubes[1]->transform()->position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace physics_test
