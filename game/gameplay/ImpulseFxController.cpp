#include "game/gameplay/ImpulseFxController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"

using engine::Vector3;

void ImpulseFxController::RequestFx(Vector3 holePos, Vector3 contactPoint) {
  FxRequested.Raise(holePos, contactPoint);
}

float ImpulseFxController::FacingAngle(Vector3 toward) {
  return Vector3::SignedAngle(Vector3::forward(), toward, Vector3::up());
}

void ImpulseFxController::Awake() {
  FxRequested.Join<&ImpulseFxController::ImpulseFxController_FxRequested>(this);
}

void ImpulseFxController::ImpulseFxController_FxRequested(const Vector3& holePos,
                                                          const Vector3& contactPoint) {
  engine::Transform* t = particlesTransform.get();
  if (t == nullptr) return;
  engine::GameObject* go = t->gameObject();
  go->SetActive(false);
  t->SetPosition(contactPoint);
  t->SetRotation(engine::Quaternion::Euler(0, FacingAngle(holePos - contactPoint), 0));
  go->SetActive(true);
}

ENGINE_REGISTER_TYPE_WITH(ImpulseFxController, "ImpulseFxController",
                          [](engine::TypeBuilder<ImpulseFxController>& t) {
                            t.Field("particlesTransform", &ImpulseFxController::particlesTransform);
                          });
