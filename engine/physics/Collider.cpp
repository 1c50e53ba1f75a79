#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() {
  receivesFrameCalls_ = false;
}

Collider::~Collider() {
  // Still attached here means the object is freed without OnDisable (teardown): the rest of it
  // may already be gone, so unlink without rebuilding anything.
  if (ownBody_) {
    ownBody_.reset();
  } else if (body_) {
    body_->Forget(this);
  }
  body_ = nullptr;
}

Rigidbody* Collider::attachedRigidbody() const {
  return body_ ? body_->rigidbody() : nullptr;
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (body_) body_->Refresh();
}

void Collider::SetMaterial(std::shared_ptr<PhysicMaterial> material) {
  material_ = std::move(material);
  if (body_) body_->ApplyMaterial();
}

void Collider::SetCenter(Vector3 center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
    Log::Error("collider centre must be finite on " + name());
    return;
  }
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (body_) body_->Refresh();
}

void Collider::OnEnable() {
  Rigidbody* rb = GetComponent<Rigidbody>();
  if (rb && rb->enabled()) {
    rb->EnsureBody()->Attach(this);
  } else {
    AttachToOwnBody();
  }
}

void Collider::OnDisable() {
  DetachFromBody();
}

void Collider::AttachToOwnBody() {
  ownBody_ = std::make_unique<PhysicsBody>(nullptr, gameObject());
  ownBody_->Attach(this);
  PhysicsWorld::Get().Add(ownBody_.get());
}

void Collider::DetachFromBody() {
  if (ownBody_) {
    // Leaving the world ends this collider's contacts silently.
    ownBody_.reset();
    body_ = nullptr;
  } else if (body_) {
    body_->Detach(this);
  }
}

}  // namespace engine
