#pragma once

// Engine-internal: the Bullet side of a body. Only engine/physics sources include this.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ObjectMemory.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RigidBodyPool.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

// One btRigidBody with the colliders that shape it. A Rigidbody owns one for its whole life; a
// collider without a Rigidbody owns one while it is enabled.
class PhysicsBody {
 public:
  enum class Mode { Static, Kinematic, Dynamic };

  PhysicsBody(Rigidbody* rigidbody, GameObject* gameObject);
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;
  // Made and freed with the component that owns it, so from the same memory.
  static void* operator new(std::size_t size) { return ObjectMemory::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { ObjectMemory::Free(p, size); }

  Rigidbody* rigidbody() const { return rigidbody_; }
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const { return transform_; }
  btRigidBody& bt() { return *body_; }
  const btRigidBody& bt() const { return *body_; }
  Mode mode() const { return mode_; }
  uint32_t id() const { return id_; }
  bool isTrigger() const { return trigger_; }

  void Attach(Collider* collider);
  void Detach(Collider* collider);
  // Drops a collider that is being freed without reading it or anything of its object; the
  // body leaves the world until it is configured again.
  void Forget(Collider* collider);
  const ObjectVector<Collider*>& colliders() const { return colliders_; }
  // The collider behind a child shape index reported by a contact; the first one otherwise.
  Collider* ColliderAt(int childIndex) const;

  // Rebuilds the shape and every setting. Only while out of the world: the world's Readd calls
  // it between removing and adding.
  void Configure();
  // Re-enters the world after a structural change, or just configures while out of it.
  void Refresh();
  // A collider without a Rigidbody turns kinematic the first time its transform moves.
  void MakeKinematic() { mode_ = Mode::Kinematic; }

  void ApplyGravity();
  void ApplyDamping();
  void ApplyConstraints();
  void ApplyCcd();
  void ApplyMaterial();
  void ApplySleepThreshold();
  void ApplyMass();

  // Wakes a sleeping body; kinematic bodies never fall asleep again by themselves.
  void Wake();

  // Puts the body at its transform's pose with no derived motion.
  void PlaceAtTransform();
  btTransform TransformPose() const;
  Vector3 shapeScale() const { return shapeScale_; }

  // World bookkeeping.
  bool inWorld = false;
  bool leaving = false;  // told to leave with others, still in Bullet until then
  uint64_t entry = 0;    // stamps the latest entry into the world; none is used twice
  size_t worldIndex = 0;
  uint64_t syncedVersion = 0;
  int layer = 0;
  // A pending MovePosition/MoveRotation.
  // Set when a kinematic body was moved in the step under way; one left alone for a while
  // sleeps (see PhysicsWorld::Step).
  bool movedThisStep = false;
  int idleSteps = 0;
  bool moveListed = false;  // in the world's list of bodies given a move
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  Vector3 movePosition;
  Quaternion moveRotation;

 private:
  void RebuildShape();
  Mode DesiredMode() const;

  Rigidbody* rigidbody_;
  GameObject* gameObject_;
  Transform* transform_;
  uint32_t id_;
  Mode mode_ = Mode::Static;
  bool trigger_ = false;
  bool concave_ = false;
  bool reportedMixed_ = false;
  ObjectVector<Collider*> colliders_;
  ObjectVector<Collider*> shapeColliders_;  // child index -> collider
  ObjectVector<std::unique_ptr<btCollisionShape>> parts_;
  std::unique_ptr<btCompoundShape> compound_;
  btEmptyShape empty_;
  Vector3 shapeScale_ = Vector3::one();
  std::unique_ptr<btRigidBody, RigidBodyPool::Release> body_;
};

}  // namespace engine
