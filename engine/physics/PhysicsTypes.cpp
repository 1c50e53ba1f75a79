// Content descriptions of the physics components and materials.

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// Breaks a mask into single-axis flags by testing it against six candidates. The result follows
// the order of the candidates, position before rotation, whatever order the flags were set in. A
// mask holding FreezeRotationY and FreezePositionX comes back as FreezePositionX, FreezeRotationY.
// None gives an empty list, which JoinConstraints turns back into None.
std::vector<RigidbodyConstraints> SplitConstraints(RigidbodyConstraints c) {
  std::vector<RigidbodyConstraints> out;
  // Only flags listed here survive the split: a new single-axis flag must be added, or it would
  // vanish when the constraints are read as a list. The combined flags are left out so that no
  // axis is reported twice.
  for (RigidbodyConstraints f :
       {RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
        RigidbodyConstraints::FreezePositionZ, RigidbodyConstraints::FreezeRotationX,
        RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ})
    if (HasConstraint(c, f)) out.push_back(f);
  return out;
}

// ORs the entries together, so order and duplicates make no difference, and combined flags such as
// FreezeAll may stand beside single axes.
RigidbodyConstraints JoinConstraints(const std::vector<RigidbodyConstraints>& list) {
  RigidbodyConstraints c = RigidbodyConstraints::None;
  for (RigidbodyConstraints f : list) c = c | f;
  return c;
}

}  // namespace

// The combined names may be used in a list of constraints, but the Rigidbody property below reads
// back through SplitConstraints, so they return as single axes.
ENGINE_REGISTER_ENUM(RigidbodyConstraints, "RigidbodyConstraints",
                     {{"None", RigidbodyConstraints::None},
                      {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                      {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                      {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                      {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                      {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                      {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                      {"FreezePosition", RigidbodyConstraints::FreezePosition},
                      {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                      {"FreezeAll", RigidbodyConstraints::FreezeAll}});

ENGINE_REGISTER_ENUM(CollisionDetectionMode, "CollisionDetectionMode",
                     {{"Discrete", CollisionDetectionMode::Discrete},
                      {"Continuous", CollisionDetectionMode::Continuous}});

// The physics world reads each mode back from a 4-bit field, friction in the low four bits and
// bounce in the next four: a packed 0x21 means friction mode 1 and bounce mode 2. A new mode
// therefore needs a value from 0 to 15.
ENGINE_REGISTER_ENUM(PhysicMaterial::Combine, "PhysicMaterialCombine",
                     {{"Average", PhysicMaterial::Combine::Average},
                      {"Minimum", PhysicMaterial::Combine::Minimum},
                      {"Multiply", PhysicMaterial::Combine::Multiply},
                      {"Maximum", PhysicMaterial::Combine::Maximum}});

ENGINE_REGISTER_TYPE_WITH(PhysicMaterial, "PhysicMaterial", [](TypeBuilder<PhysicMaterial>& t) {
  // These bind straight to the data members, unlike the getter and setter pairs used for the
  // components below, so no setter runs when one is assigned.
  t.Field("friction", &PhysicMaterial::friction)
      .Field("bounciness", &PhysicMaterial::bounciness)
      .Field("frictionCombine", &PhysicMaterial::frictionCombine)
      .Field("bounceCombine", &PhysicMaterial::bounceCombine);
});

ENGINE_REGISTER_TYPE_WITH(Rigidbody, "Rigidbody", [](TypeBuilder<Rigidbody>& t) {
  // The setter refuses these too; here the refusal names the file and fails the validator.
  t.Property<float>("mass", &Rigidbody::mass, &Rigidbody::SetMass,
                    [](const float& mass) {
                      // Both tests are needed. Zero, negative values and NaN fail the comparison,
                      // while positive infinity passes it and is caught only by isfinite.
                      return mass > 0.0f && std::isfinite(mass) ? ""
                                                                : "must be positive and finite";
                    })
      .Property<float>("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
      .Property<float>("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
      .Property<bool>("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic)
      .Property<bool>("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
      .Property<std::vector<RigidbodyConstraints>>(
          "constraints", [](const Rigidbody& r) { return SplitConstraints(r.constraints()); },
          [](Rigidbody& r, std::vector<RigidbodyConstraints> list) {
            // The whole list becomes one mask and is set in a single call, so it replaces the
            // earlier constraints instead of adding to them. An empty list passes None.
            r.SetConstraints(JoinConstraints(list));
          })
      .Property<CollisionDetectionMode>("collisionDetectionMode",
                                        &Rigidbody::collisionDetectionMode,
                                        &Rigidbody::SetCollisionDetectionMode);
});

// Describes what the box, sphere, capsule and mesh colliders share. Each of them pulls this in
// through Base<Collider>(), so a property added here reaches all four.
ENGINE_REGISTER_TYPE_WITH(Collider, "Collider", [](TypeBuilder<Collider>& t) {
  // The base cannot be created by itself; content has to name one of the concrete shapes.
  t.NotCreatable()
      .Property<bool>("isTrigger", &Collider::isTrigger, &Collider::SetTrigger)
      .Property<std::shared_ptr<PhysicMaterial>>("material", &Collider::material,
                                                 &Collider::SetMaterial)
      .Property<Vector3>("center", &Collider::center, &Collider::SetCenter);
});

ENGINE_REGISTER_TYPE_WITH(BoxCollider, "BoxCollider", [](TypeBuilder<BoxCollider>& t) {
  t.Base<Collider>().Property<Vector3>("size", &BoxCollider::size, &BoxCollider::SetSize);
});

ENGINE_REGISTER_TYPE_WITH(SphereCollider, "SphereCollider", [](TypeBuilder<SphereCollider>& t) {
  t.Base<Collider>().Property<float>("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
});

ENGINE_REGISTER_TYPE_WITH(CapsuleCollider, "CapsuleCollider", [](TypeBuilder<CapsuleCollider>& t) {
  t.Base<Collider>()
      .Property<float>("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
      .Property<float>("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
});

ENGINE_REGISTER_TYPE_WITH(MeshCollider, "MeshCollider", [](TypeBuilder<MeshCollider>& t) {
  // The mesh is held by shared_ptr, so several colliders can refer to the same one.
  t.Base<Collider>()
      .Property<std::shared_ptr<Mesh>>("mesh", &MeshCollider::mesh, &MeshCollider::SetMesh)
      .Property<bool>("convex", &MeshCollider::convex, &MeshCollider::SetConvex);
});

ENGINE_REGISTER_TYPE_WITH(LayerCollisionMatrix, "LayerCollisionMatrix",
                          [](TypeBuilder<LayerCollisionMatrix>& t) {
                            // The check sees the whole matrix, not one entry at a time, which lets
                            // it report every bad entry by its index in a single pass. An empty
                            // list reports nothing.
                            t.Field("collisions", &LayerCollisionMatrix::collisions)
                                .Check([](const LayerCollisionMatrix& m, ContentCheck& check) {
                                  // The same reading the scene's load applies, which skips
                                  // such an entry.
                                  for (size_t i = 0; i < m.collisions.size(); ++i) {
                                    // Declared inside the loop so that each entry starts with
                                    // fresh outputs and no error text carries over from the one
                                    // before. The parsed layer and list are discarded; only
                                    // success and the error matter here.
                                    int layer = 0;
                                    std::vector<int> with;
                                    std::string error;
                                    // A failure does not end the loop. If the third of four
                                    // entries is bad, the problem is filed under "collisions[2]"
                                    // and the fourth is still parsed.
                                    if (!LayerCollisionMatrix::ParseEntry(m.collisions[i], layer,
                                                                          with, error))
                                      check.Problem("collisions[" + std::to_string(i) + "]", error);
                                  }
                                });
                          });

}  // namespace engine
