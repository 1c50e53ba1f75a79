#include "game/gameplay/MovingObstacle.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"

void MovingObstacle::Update() {
  engine::PathAnimation* p = path.get();
  engine::Rigidbody* body = obstacle.get();
  if (p == nullptr || body == nullptr) return;
  engine::Vector3 at = p->transform()->position();
  body->MovePosition({at.x, 0.0f, at.z});
}

ENGINE_REGISTER_TYPE_WITH(
    MovingObstacle, "MovingObstacle", [](engine::TypeBuilder<MovingObstacle>& t) {
      t.Field("path", &MovingObstacle::path).Field("obstacle", &MovingObstacle::obstacle);
    });
