#include "game/gameplay/PushObstacle.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/ImpulseFxController.h"

void PushObstacle::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject;
  if (other == nullptr || other->layer() != kHoleLayer) return;
  engine::Vector3 v = collision.otherVelocity;
  if (engine::Rigidbody* body = collision.rigidbody) body->SetVelocity(v + v.normalized() * force);
  ImpulseFxController::RequestFx(other->transform()->position(), collision.contactPoint);
  if (engine::Animator* a = animator.get()) a->SetTrigger("play");
}

ENGINE_REGISTER_TYPE_WITH(PushObstacle, "PushObstacle", [](engine::TypeBuilder<PushObstacle>& t) {
  t.Field("force", &PushObstacle::force).Field("animator", &PushObstacle::animator);
});
