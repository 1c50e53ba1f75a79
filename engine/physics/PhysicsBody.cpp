/*
 * Keeps one Bullet rigid body in step with a game object: its colliders become a collision shape,
 * and its Rigidbody settings become mass, flags, damping and thresholds. A change of colliders
 * normally ends in Refresh, which lets PhysicsWorld take the body out, run Configure and add it
 * back, or runs Configure directly while the body is out. Configure settles the mode first, then
 * the shape, then the mass, because each step reads the one before. PhysicsWorld finds the way
 * back from a Bullet object through its user pointer.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Ids rise and are not reused when a body dies, short of the counter wrapping, so a pair key kept
// from the last contact scan does not match a newer body.
uint32_t g_nextBodyId = 1;

// Bullet damps by (1 - d)^dt per step; the engine's drag scales by 1 / (1 + drag * dt).
float BulletDamping(float drag) {
  float dt = Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 0.02f;
  if (drag <= 0.0f) return 0.0f;
  // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and dt 0.02 this is 1 - 1.02^-50,
  // about 0.63; Bullet's 0.37^0.02 per step then gives about 0.98, which is 1 / 1.02.
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// A mirrored axis counts by size only: (-2, 1, 1) becomes (2, 1, 1). PhysicsWorld::SyncToBodies
// compares the same absolute scale with shapeScale to decide on a rebuild.
Vector3 AbsScale(Vector3 s) {
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
}  // namespace

PhysicsBody::PhysicsBody(Rigidbody* rigidbody, GameObject* gameObject)
    : rigidbody_(rigidbody),
      gameObject_(gameObject),
      transform_(gameObject->transform()),
      id_(g_nextBodyId++) {
  // There is no motion state, so Bullet does not fetch or store poses by itself: PlaceAtTransform
  // sets the pose and PhysicsWorld copies it back. The empty shape holds the place until Configure
  // runs.
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &empty_, btVector3(0, 0, 0));
  body_.reset(RigidBodyPool::Get().Create(info));
  body_->setUserPointer(this);
  // The contact scan builds pair keys from this without touching the PhysicsBody.
  body_->setUserIndex(static_cast<int>(id_));
  mode_ = DesiredMode();
}

PhysicsBody::~PhysicsBody() {
  // A body queued by Leave still has inWorld set, so it is covered too: Remove then flushes the
  // whole queue.
  if (inWorld) PhysicsWorld::Get().Remove(this);
  // A collider may belong to another body by now, so only a pointer still naming this one is
  // cleared.
  for (Collider* c : colliders_)
    if (c->body_ == this) c->body_ = nullptr;
}

PhysicsBody::Mode PhysicsBody::DesiredMode() const {
  // Without a Rigidbody the current mode decides, so a collider turned kinematic by MakeKinematic
  // stays kinematic through later Configure calls.
  if (rigidbody_ == nullptr) return mode_ == Mode::Kinematic ? Mode::Kinematic : Mode::Static;
  return rigidbody_->isKinematic() ? Mode::Kinematic : Mode::Dynamic;
}

void PhysicsBody::Attach(Collider* collider) {
  if (std::find(colliders_.begin(), colliders_.end(), collider) != colliders_.end()) return;
  colliders_.push_back(collider);
  collider->body_ = this;
  Refresh();
}

void PhysicsBody::Detach(Collider* collider) {
  auto it = std::find(colliders_.begin(), colliders_.end(), collider);
  if (it == colliders_.end()) return;
  colliders_.erase(it);
  if (collider->body_ == this) collider->body_ = nullptr;
  // The whole object is going (destroyed or deactivated), so its rigidbody leaves the world
  // right after: reshaping and re-adding the body first would be wasted, and a level torn down
  // would do it for every box. Added again, the body is shaped from the colliders it has then.
  // A destroyed one leaves together with the rest of what is torn down with it.
  if (gameObject_->IsDestroyRequested()) {
    // Leave only queues the body, and Bullet may hold its shape until the queue is flushed, so
    // parts_ must stay. Clearing the collider list keeps ColliderAt from returning the detached
    // collider.
    PhysicsWorld::Get().Leave(this);
    shapeColliders_.clear();
    return;
  }
  if (!gameObject_->activeInHierarchy()) {
    if (inWorld) PhysicsWorld::Get().Remove(this);
    shapeColliders_.clear();
    return;
  }
  Refresh();
}

void PhysicsBody::Forget(Collider* collider) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), collider), colliders_.end());
  // A collider that gave no shape, such as a concave mesh on a dynamic body, is in no contact, so
  // the body may stay in the world.
  if (std::find(shapeColliders_.begin(), shapeColliders_.end(), collider) == shapeColliders_.end())
    return;
  // Contacts would name the freed collider through the shape built from it.
  if (inWorld) PhysicsWorld::Get().Remove(this);
  shapeColliders_.clear();
}

Collider* PhysicsBody::ColliderAt(int childIndex) const {
  // Child indices count only for a compound; a lone shape is answered by the first collider. Exit
  // events pass -1 and end up there too.
  if (compound_ && childIndex >= 0 && childIndex < static_cast<int>(shapeColliders_.size()))
    return shapeColliders_[static_cast<size_t>(childIndex)];
  if (!shapeColliders_.empty()) return shapeColliders_.front();
  return colliders_.empty() ? nullptr : colliders_.front();
}

void PhysicsBody::Refresh() {
  if (inWorld) {
    // Readd flushes the queue of leaving bodies first; if this one was in it, it is only
    // configured and stays out.
    PhysicsWorld::Get().Readd(this);
  } else {
    Configure();
  }
}

void PhysicsBody::RebuildShape() {
  shapeScale_ = AbsScale(transform_->lossyScale());
  ObjectVector<std::unique_ptr<btCollisionShape>> parts;
  // Parts, owners and offsets grow together and skipped colliders enter none of them, so an index
  // here equals the compound's child index. If the second of three colliders gives no shape, child
  // 1 is the third collider.
  ObjectVector<Collider*> owners;
  std::vector<Vector3> offsets;
  concave_ = false;
  for (Collider* c : colliders_) {
    if (c->IsConcave() && mode_ == Mode::Dynamic) {
      if (!c->reportedConcave_)
        Log::Error("a concave mesh collider cannot shape a dynamic body; ignored on " +
                   gameObject_->name());
      c->reportedConcave_ = true;
      continue;
    }
    std::unique_ptr<btCollisionShape> shape = c->CreateShape(shapeScale_);
    if (!shape) continue;
    concave_ = concave_ || c->IsConcave();
    // Meshes carry their own geometry and no centre.
    offsets.push_back(c->IsConcave() ? Vector3::zero() : Vector3::Scale(c->center(), shapeScale_));
    owners.push_back(c);
    parts.push_back(std::move(shape));
  }
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* root = &empty_;
  // A lone part at the origin can be the root itself. A part with an offset needs a compound,
  // since a body has no separate place for its shape, and with no parts the empty shape remains.
  if (parts.size() == 1 && offsets[0] == Vector3::zero()) {
    root = parts[0].get();
  } else if (!parts.empty()) {
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    for (size_t i = 0; i < parts.size(); ++i) {
      btTransform local;
      local.setIdentity();
      local.setOrigin(ToBt(offsets[i]));
      compound->addChildShape(local, parts[i].get());
    }
    root = compound.get();
  }
  body_->setCollisionShape(root);
  // The old shapes go only now that the body no longer points at them.
  parts_ = std::move(parts);
  compound_ = std::move(compound);
  shapeColliders_ = std::move(owners);
}

void PhysicsBody::Configure() {
  mode_ = DesiredMode();
  RebuildShape();
  // Mass first: Bullet marks every massless body static, and the flags below settle the kind.
  ApplyMass();

  int flags = body_->getCollisionFlags();
  // Configure runs again on the same body, so bits from its former mode, trigger state or mesh
  // must go before the new ones are set.
  flags &=
      ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
        btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  if (mode_ == Mode::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (mode_ == Mode::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  // The empty check matters because all_of is true for an empty list: a Rigidbody without
  // colliders would become a trigger.
  trigger_ = !colliders_.empty() && std::all_of(colliders_.begin(), colliders_.end(),
                                                [](const Collider* c) { return c->isTrigger(); });
  if (!trigger_ && !reportedMixed_ &&
      std::any_of(colliders_.begin(), colliders_.end(),
                  [](const Collider* c) { return c->isTrigger(); })) {
    Log::Warning("trigger and solid colliders on one body: the body is solid on " +
                 gameObject_->name());
    reportedMixed_ = true;
  }
  if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // Triangle meshes smooth their internal edges in the contact-added callback.
  if (concave_) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  body_->setCollisionFlags(flags);

  switch (mode_) {
    case Mode::Dynamic:
      // Forced, because Bullet's plain setter refuses to leave DISABLE_DEACTIVATION, the state a
      // formerly kinematic body is in.
      body_->forceActivationState(ACTIVE_TAG);
      body_->setDeactivationTime(0.0f);
      break;
    case Mode::Kinematic:
      body_->forceActivationState(DISABLE_DEACTIVATION);
      break;
    case Mode::Static:
      body_->forceActivationState(ACTIVE_TAG);
      break;
  }
  ApplyGravity();
  ApplyDamping();
  ApplyConstraints();
  ApplyCcd();
  ApplyMaterial();
  ApplySleepThreshold();
}

void PhysicsBody::ApplyMass() {
  if (mode_ != Mode::Dynamic) {
    body_->setMassProps(0.0f, btVector3(0, 0, 0));
    body_->updateInertiaTensor();
    // setMassProps with zero mass sets the static flag, which would be wrong for a kinematic body
    // when ApplyMass is called outside Configure.
    if (mode_ == Mode::Kinematic)
      body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    return;
  }
  float mass = rigidbody_->mass();
  btVector3 inertia(0, 0, 0);
  btCollisionShape* shape = body_->getCollisionShape();
  if (shape == &empty_ || (compound_ && compound_->getNumChildShapes() == 0)) {
    // An empty shape cannot supply inertia, so a solid sphere of radius 1 is assumed: mass 5 gives
    // 2 on each axis. Zero inertia would stop the body from turning.
    inertia = btVector3(1, 1, 1) * (0.4f * mass);
  } else {
    shape->calculateLocalInertia(mass, inertia);
  }
  body_->setMassProps(mass, inertia);
  body_->updateInertiaTensor();
}

void PhysicsBody::ApplyGravity() {
  bool gravity = mode_ == Mode::Dynamic && rigidbody_ && rigidbody_->useGravity();
  int rbFlags = body_->getFlags();
  if (gravity) {
    body_->setFlags(rbFlags & ~BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(ToBt(Physics::gravity()));
  } else {
    // Without this flag Bullet would give the body the world's gravity again when it is added to
    // the world.
    body_->setFlags(rbFlags | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
}

void PhysicsBody::ApplyDamping() {
  if (!rigidbody_) return;
  body_->setDamping(BulletDamping(rigidbody_->drag()), BulletDamping(rigidbody_->angularDrag()));
}

void PhysicsBody::ApplyConstraints() {
  if (!rigidbody_) return;
  // A frozen axis gets factor 0, a free one 1. FreezePositionY gives (1, 0, 1), which turns a
  // velocity of (3, -2, 0) into (3, 0, 0).
  RigidbodyConstraints c = rigidbody_->constraints();
  auto free = [&](RigidbodyConstraints flag) { return HasConstraint(c, flag) ? 0.0f : 1.0f; };
  btVector3 lin(free(RigidbodyConstraints::FreezePositionX),
                free(RigidbodyConstraints::FreezePositionY),
                free(RigidbodyConstraints::FreezePositionZ));
  btVector3 ang(free(RigidbodyConstraints::FreezeRotationX),
                free(RigidbodyConstraints::FreezeRotationY),
                free(RigidbodyConstraints::FreezeRotationZ));
  body_->setLinearFactor(lin);
  body_->setAngularFactor(ang);
  // The factors filter impulses only; a velocity already there must go too.
  body_->setLinearVelocity(body_->getLinearVelocity() * lin);
  body_->setAngularVelocity(body_->getAngularVelocity() * ang);
}

void PhysicsBody::ApplyCcd() {
  bool ccd = mode_ == Mode::Dynamic && rigidbody_ &&
             rigidbody_->collisionDetectionMode() == CollisionDetectionMode::Continuous;
  if (!ccd) {
    body_->setCcdMotionThreshold(0.0f);
    body_->setCcdSweptSphereRadius(0.0f);
    return;
  }
  btTransform identity;
  identity.setIdentity();
  btVector3 lo, hi;
  body_->getCollisionShape()->getAabb(identity, lo, hi);
  btVector3 half = (hi - lo) * 0.5f;
  // The floor keeps a flat or empty shape from a zero threshold, which switches sweeping off. Half
  // extents 0.5, 0.1 and 1 give 0.1, so the threshold is 0.05 and the radius 0.08.
  float inner = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
  // Sweep once a step moves the body by more than half its thinnest extent.
  body_->setCcdMotionThreshold(inner * 0.5f);
  body_->setCcdSweptSphereRadius(inner * 0.8f);
}

void PhysicsBody::ApplyMaterial() {
  const PhysicMaterial* m = nullptr;
  // The first collider with a material, in order of attachment, decides for the whole body.
  for (const Collider* c : colliders_)
    if (c->material()) {
      m = c->material().get();
      break;
    }
  static const PhysicMaterial kDefault;
  if (!m) m = &kDefault;
  body_->setFriction(m->friction);
  body_->setRestitution(m->bounciness);
  body_->setRollingFriction(0.0f);
  // PhysicsWorld's CombineOf unpacks these with shifts 0 and 4 and a four-bit mask, so each mode
  // must stay below 16. Friction mode 2 with bounce mode 3 packs to 50.
  body_->setUserIndex2(static_cast<int>(m->frictionCombine) |
                       (static_cast<int>(m->bounceCombine) << 4));
}

void PhysicsBody::ApplySleepThreshold() {
  if (!rigidbody_) return;
  float t = rigidbody_->sleepThreshold();
  body_->setSleepingThresholds(t, t);
}

// Static bodies are left alone. For a dynamic body, activate also restarts the time Bullet counts
// before sleep.
void PhysicsBody::Wake() {
  if (mode_ == Mode::Kinematic) {
    body_->forceActivationState(DISABLE_DEACTIVATION);
  } else if (mode_ == Mode::Dynamic) {
    body_->activate(true);
  }
}

btTransform PhysicsBody::TransformPose() const {
  btTransform tr;
  tr.setOrigin(ToBt(transform_->position()));
  tr.setRotation(ToBt(transform_->rotation()));
  return tr;
}

void PhysicsBody::PlaceAtTransform() {
  btTransform tr = TransformPose();
  body_->setWorldTransform(tr);
  // Bullet derives a kinematic body's velocity from the gap between this pose and the world pose,
  // so both must match or the placement would count as motion.
  body_->setInterpolationWorldTransform(tr);
  body_->setInterpolationLinearVelocity(btVector3(0, 0, 0));
  body_->setInterpolationAngularVelocity(btVector3(0, 0, 0));
}

}  // namespace engine
