#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
}  // namespace

Rigidbody::Rigidbody() {
  receivesFrameCalls_ = false;
}

Rigidbody::~Rigidbody() = default;

PhysicsBody* Rigidbody::EnsureBody() {
  if (!body_ && gameObject()) body_ = std::make_unique<PhysicsBody>(this, gameObject());
  return body_.get();
}

bool Rigidbody::InWorld() const {
  return body_ && body_->inWorld;
}

void Rigidbody::OnEnable() {
  PhysicsBody& b = *EnsureBody();
  // Colliders that came first were driven by their transform; they now shape this body.
  for (Collider* c : gameObject()->GetComponents<Collider>()) {
    if (!c->isActiveAndEnabled() || c->body_ == &b) continue;
    c->DetachFromBody();
    b.Attach(c);
  }
  PhysicsWorld::Get().Add(&b);
}

void Rigidbody::OnDisable() {
  if (!body_) return;
  GameObject* go = gameObject();
  if (go->IsDestroyRequested()) {
    PhysicsWorld::Get().Leave(body_.get());
    return;
  }
  PhysicsWorld::Get().Remove(body_.get());
  if (go->activeInHierarchy()) {
    // Only this component went: its colliders stay in the world on their own.
    std::vector<Collider*> colliders(body_->colliders().begin(), body_->colliders().end());
    for (Collider* c : colliders) {
      body_->Detach(c);
      if (c->isActiveAndEnabled()) c->AttachToOwnBody();
    }
  }
}

void Rigidbody::SetMass(float mass) {
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    Log::Error("rigidbody mass must be positive and finite on " + name() + "; kept " +
               std::to_string(mass_));
    return;
  }
  mass_ = mass;
  if (body_) body_->ApplyMass();
}

void Rigidbody::SetDrag(float drag) {
  if (!(drag >= 0.0f) || !std::isfinite(drag)) {
    Log::Error("rigidbody drag must be finite and not negative on " + name());
    return;
  }
  drag_ = drag;
  if (body_) body_->ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
  if (!(drag >= 0.0f) || !std::isfinite(drag)) {
    Log::Error("rigidbody angular drag must be finite and not negative on " + name());
    return;
  }
  angularDrag_ = drag;
  if (body_) body_->ApplyDamping();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (!body_) return;
  btRigidBody& bt = body_->bt();
  bt.setLinearVelocity(btVector3(0, 0, 0));
  bt.setAngularVelocity(btVector3(0, 0, 0));
  bt.clearForces();
  // Bullet needs the body out of the world while its kind changes.
  body_->Refresh();
  bt.setInterpolationWorldTransform(bt.getWorldTransform());
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (body_) body_->ApplyGravity();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (body_) body_->ApplyConstraints();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  detection_ = mode;
  if (body_) body_->ApplyCcd();
}

void Rigidbody::SetSleepThreshold(float threshold) {
  if (!(threshold >= 0.0f) || !std::isfinite(threshold)) {
    Log::Error("rigidbody sleep threshold must be finite and not negative on " + name());
    return;
  }
  sleepThreshold_ = threshold;
  if (body_) body_->ApplySleepThreshold();
}

Vector3 Rigidbody::velocity() const {
  return body_ ? FromBt(body_->bt().getLinearVelocity()) : Vector3::zero();
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (!Finite(v)) {
    Log::Error("rigidbody velocity must be finite on " + name());
    return;
  }
  if (isKinematic_ || !EnsureBody()) return;
  PhysicsBody& b = *body_;
  // A sleeping body given a speed it would sleep at anyway (a damping factor applied to its
  // rest) stays asleep.
  if (IsSleeping() && v.sqrMagnitude() < sleepThreshold_ * sleepThreshold_) return;
  bool wake = IsSleeping() && v.sqrMagnitude() > 0.0f;
  b.bt().setLinearVelocity(ToBt(v) * b.bt().getLinearFactor());
  // Waking an awake body would restart its count towards sleep; its speed decides that.
  if (wake) b.Wake();
}

Vector3 Rigidbody::angularVelocity() const {
  return body_ ? FromBt(body_->bt().getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (!Finite(w)) {
    Log::Error("rigidbody angular velocity must be finite on " + name());
    return;
  }
  if (isKinematic_ || !EnsureBody()) return;
  PhysicsBody& b = *body_;
  if (IsSleeping() && w.sqrMagnitude() < sleepThreshold_ * sleepThreshold_) return;
  bool wake = IsSleeping() && w.sqrMagnitude() > 0.0f;
  b.bt().setAngularVelocity(ToBt(w) * b.bt().getAngularFactor());
  if (wake) b.Wake();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!Finite(force)) {
    Log::Error("rigidbody force must be finite on " + name());
    return;
  }
  if (isKinematic_ || !InWorld() || force == Vector3::zero()) return;
  btRigidBody& bt = body_->bt();
  btVector3 f = ToBt(force);
  // Mass-independent modes undo the inverse mass that Bullet applies.
  float massOf = bt.getInvMass() > 0.0f ? 1.0f / bt.getInvMass() : 0.0f;
  switch (mode) {
    case ForceMode::Force:
      bt.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      bt.applyCentralForce(f * massOf);
      break;
    case ForceMode::Impulse:
      bt.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      bt.applyCentralImpulse(f * massOf);
      break;
  }
  if (force.sqrMagnitude() > 0.0f) body_->Wake();
}

Vector3 Rigidbody::position() const {
  return body_ ? FromBt(body_->bt().getWorldTransform().getOrigin()) : Vector3::zero();
}

Quaternion Rigidbody::rotation() const {
  return body_ ? FromBt(body_->bt().getWorldTransform().getRotation()) : Quaternion::identity();
}

void Rigidbody::MovePosition(Vector3 position) {
  if (!Finite(position)) {
    Log::Error("rigidbody move target must be finite on " + name());
    return;
  }
  if (!EnsureBody()) return;
  PhysicsBody& b = *body_;
  PhysicsWorld::Get().NotePendingMove(&b);
  b.hasMovePosition = true;
  b.movePosition = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  if (!Finite(rotation)) {
    Log::Error("rigidbody move rotation must be finite on " + name());
    return;
  }
  if (!EnsureBody()) return;
  PhysicsBody& b = *body_;
  PhysicsWorld::Get().NotePendingMove(&b);
  b.hasMoveRotation = true;
  b.moveRotation = rotation.normalized();
}

void Rigidbody::Sleep() {
  if (!EnsureBody()) return;
  PhysicsBody& b = *body_;
  b.bt().setLinearVelocity(btVector3(0, 0, 0));
  b.bt().setAngularVelocity(btVector3(0, 0, 0));
  b.bt().forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (EnsureBody()) body_->Wake();
}

bool Rigidbody::IsSleeping() const {
  return body_ && body_->bt().getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
