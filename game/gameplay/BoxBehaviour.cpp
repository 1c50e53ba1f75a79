#include "game/gameplay/BoxBehaviour.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidbodyConstraints.h"

using engine::Vector3;

void BoxBehaviour::ActivatePhysics(bool hole) {
  engine::Rigidbody* body = rb.get();
  if (body == nullptr) {
    engine::Log::Warning("box without a body: " + name());
    return;
  }
  if (!body->isKinematic()) return;
  if (activateWithHole && !hole) return;
  body->SetVelocity(Vector3::zero());
  body->SetAngularVelocity(Vector3::zero());
  body->SetUseGravity(true);
  body->SetKinematic(false);
  body->SetConstraints(engine::RigidbodyConstraints::None);
  if (physicsConfig)
    floorFriction = ballPhysics ? physicsConfig->frictionBall : physicsConfig->frictionBox;
}

void BoxBehaviour::DisablePhysics() {
  if (engine::Rigidbody* body = rb.get()) {
    body->SetKinematic(true);
    body->SetUseGravity(false);
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
  }
  if (engine::Collider* c = boxCollider.get()) c->SetEnabled(false);
  if (engine::Rigidbody* body = rb.get()) body->Sleep();
}

void BoxBehaviour::InvokeBoxFell() {
  BoxFell.Raise(this);
  gameObject()->SetActive(false);
}

void BoxBehaviour::AddForce(Vector3 force, engine::ForceMode mode) {
  if (engine::Rigidbody* body = rb.get()) body->AddForce(force, mode);
}

void BoxBehaviour::ApplyFloorFriction() {
  engine::Rigidbody* body = rb.get();
  if (body == nullptr) return;
  Vector3 v = body->velocity();
  body->SetVelocity({v.x * floorFriction, v.y, v.z * floorFriction});
  body->SetAngularVelocity(body->angularVelocity() * floorFriction);
}

ENGINE_REGISTER_TYPE_WITH(BoxBehaviour, "BoxBehaviour", [](engine::TypeBuilder<BoxBehaviour>& t) {
  t.Field("physicsConfig", &BoxBehaviour::physicsConfig)
      .Field("collectable", &BoxBehaviour::collectable)
      .Field("endsGame", &BoxBehaviour::endsGame)
      .Field("activateWithHole", &BoxBehaviour::activateWithHole)
      .Field("ballPhysics", &BoxBehaviour::ballPhysics)
      .Field("rb", &BoxBehaviour::rb)
      .Field("boxCollider", &BoxBehaviour::boxCollider);
});
