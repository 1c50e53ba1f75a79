#include "game/gameplay/HoleMovementController.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/ForceMode.h"

engine::Rigidbody* HoleMovementController::Body() {
  engine::Rigidbody* body = rgBody.get();
  if (body == nullptr && !reportedBody_) {
    engine::Log::Error("HoleMovementController: rgBody is null on " + name());
    reportedBody_ = true;
  }
  return body;
}

engine::MeshRenderer* HoleMovementController::Indicator() {
  engine::MeshRenderer* r = directionShow.get();
  if (r == nullptr && !reportedIndicator_) {
    engine::Log::Error("HoleMovementController: directionShow is null on " + name());
    reportedIndicator_ = true;
  }
  return r;
}

void HoleMovementController::Move(engine::Vector2 direction) {
  if (engine::Rigidbody* body = Body())
    body->AddForce({direction.x * speedHole, 0.0f, direction.y * speedHole},
                   engine::ForceMode::VelocityChange);
}

void HoleMovementController::ResetPosition(engine::Vector3 pos) {
  transform()->SetPosition({pos.x, 0.0f, pos.z});
  if (engine::Rigidbody* body = Body()) {
    body->SetVelocity(engine::Vector3::zero());
    body->SetAngularVelocity(engine::Vector3::zero());
  }
  OnPositionReset.Raise();
}

void HoleMovementController::SetDirection(float angle, float magnitude) {
  engine::MeshRenderer* indicator = Indicator();
  if (indicator == nullptr) return;
  engine::Transform* t = indicator->transform();
  t->SetLocalRotation(engine::Quaternion::Euler(0.0f, -angle, 0.0f));
  t->SetLocalScale({scaleTongue.x, scaleTongue.y, scaleTongue.z * (minScale + magnitude)});
}

void HoleMovementController::ShowPower(float fraction) {
  engine::MeshRenderer* indicator = Indicator();
  if (indicator == nullptr) return;
  engine::MaterialPropertyBlock block;
  block.SetColor("_Color", engine::Color::Lerp(weakPowerColor, fullPowerColor,
                                               std::clamp(fraction, 0.0f, 1.0f)));
  indicator->SetPropertyBlock(block);
}

void HoleMovementController::SetDirectionActive(bool active) {
  engine::MeshRenderer* indicator = Indicator();
  if (indicator == nullptr) return;
  indicator->SetEnabled(active);
  if (active) indicator->transform()->SetLocalScale(engine::Vector3::zero());
}

void HoleMovementController::FixedUpdate() {
  engine::Rigidbody* body = Body();
  if (body == nullptr) return;
  engine::Vector3 v = body->velocity();
  float s = v.sqrMagnitude();
  if (s > speedThresholdSqr) {
    // Fast: the engine's own drag and friction act alone.
    moving_ = true;
  } else if (s < 0.001f) {
    moving_ = false;
  } else if (s < 0.04f) {
    // Slow enough to stop; Moving clears on the next step, at speed zero.
    body->SetVelocity(engine::Vector3::zero());
  } else {
    body->SetVelocity(v * slowingRatio);
  }
}

ENGINE_REGISTER_TYPE_WITH(HoleMovementController, "HoleMovementController",
                          [](engine::TypeBuilder<HoleMovementController>& t) {
                            t.Field("speedThresholdSqr", &HoleMovementController::speedThresholdSqr)
                                .Field("slowingRatio", &HoleMovementController::slowingRatio)
                                .Field("speedHole", &HoleMovementController::speedHole)
                                .Field("directionShow", &HoleMovementController::directionShow)
                                .Field("rgBody", &HoleMovementController::rgBody)
                                .Field("scaleTongue", &HoleMovementController::scaleTongue)
                                .Field("minScale", &HoleMovementController::minScale)
                                .Field("weakPowerColor", &HoleMovementController::weakPowerColor)
                                .Field("fullPowerColor", &HoleMovementController::fullPowerColor);
                          });
