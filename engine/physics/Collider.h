#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/physics/PhysicMaterial.h"

class btCollisionShape;

namespace engine {

class PhysicsBody;
class Rigidbody;

// A shape that takes part in physics. With a Rigidbody on its object it shapes that body;
// without one it is driven by its transform: static until the transform moves, then moved
// kinematically so that it still pushes and triggers what it passes.
//
// A disabled collider leaves the world: its contacts end silently (no exit events) and
// enabling it again reports fresh enters.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Null means the default surface (friction 0.6, no bounce, averaged).
  const std::shared_ptr<PhysicMaterial>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<PhysicMaterial> material);
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);

  // The body this collider shapes: its object's Rigidbody, or null when driven by its transform.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  friend class PhysicsBody;
  friend class PhysicsWorld;
  friend class Rigidbody;

  // The shape at the given world scale, centred on the object's origin; null when it cannot be
  // built (the reason is logged).
  virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const = 0;
  // Concave shapes (triangle meshes) only serve static and kinematic bodies.
  virtual bool IsConcave() const { return false; }
  // Subclasses call this after a change of size.
  void ShapeChanged();

 private:
  void AttachToOwnBody();
  void DetachFromBody();

  bool isTrigger_ = false;
  std::shared_ptr<PhysicMaterial> material_;
  Vector3 center_;
  PhysicsBody* body_ = nullptr;
  std::unique_ptr<PhysicsBody> ownBody_;
  bool reportedConcave_ = false;
};

}  // namespace engine
