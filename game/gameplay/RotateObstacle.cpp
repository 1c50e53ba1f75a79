#include "game/gameplay/RotateObstacle.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"

void RotateObstacle::Update() {
  angle += speed * engine::Time::deltaTime;
  // The same as taking 360 off until at most 360 is left, in one step for any speed.
  if (angle > FullCircle) {
    angle = std::fmod(angle, FullCircle);
    if (angle <= 0.0f) angle += FullCircle;
  }
  engine::Rigidbody* body = obstacle.get();
  if (body == nullptr) return;
  body->MoveRotation(vertical ? engine::Quaternion::Euler(0, 0, angle)
                              : engine::Quaternion::Euler(0, angle, 0));
}

ENGINE_REGISTER_TYPE_WITH(RotateObstacle, "RotateObstacle",
                          [](engine::TypeBuilder<RotateObstacle>& t) {
                            t.Field("speed", &RotateObstacle::speed)
                                .Field("obstacle", &RotateObstacle::obstacle)
                                .Field("vertical", &RotateObstacle::vertical);
                          });
