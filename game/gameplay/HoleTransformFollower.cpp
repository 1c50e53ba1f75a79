#include "game/gameplay/HoleTransformFollower.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"

void HoleTransformFollower::Awake() {
  if (HoleMovementController* hole = holeMovement.get()) {
    hole->OnPositionReset.Join<&HoleTransformFollower::HoleMovement_OnPositionReset>(this);
  } else {
    engine::Log::Error("HoleTransformFollower: holeMovement is null on " + name());
  }
}

void HoleTransformFollower::FixedUpdate() {
  if (rb && target) rb->MovePosition(target->position());
}

void HoleTransformFollower::HoleMovement_OnPositionReset() {
  if (!target) return;
  transform()->SetPosition(target->position());
  if (engine::Rigidbody* body = rb.get()) {
    body->SetVelocity(engine::Vector3::zero());
    body->SetAngularVelocity(engine::Vector3::zero());
  }
}

ENGINE_REGISTER_TYPE_WITH(HoleTransformFollower, "HoleTransformFollower",
                          [](engine::TypeBuilder<HoleTransformFollower>& t) {
                            t.Field("rb", &HoleTransformFollower::rb)
                                .Field("target", &HoleTransformFollower::target)
                                .Field("holeMovement", &HoleTransformFollower::holeMovement);
                          });
