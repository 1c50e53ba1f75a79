#include "game/gameplay/BadObstacle.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "game/core/GameEvents.h"

void BadObstacle::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject && collision.gameObject->layer() == kHoleLayer)
    GameEvents::InvokeLocationFailed();
}

ENGINE_REGISTER_TYPE_WITH(BadObstacle, "BadObstacle", [](engine::TypeBuilder<BadObstacle>&) {});
