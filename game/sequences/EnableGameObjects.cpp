#include "game/sequences/EnableGameObjects.h"

namespace Quillmoor {

void EnableGameObjects::Do() {
  for (const engine::Ref<engine::GameObject>& object : _gameObjects)
    if (object) object->SetActive(_enable);
}

void EnableGameObjects::Describe(engine::TypeBuilder<EnableGameObjects>& t) {
  t.Implements<IEventAction>()
      .Field("_gameObjects", &EnableGameObjects::_gameObjects)
      .Field("_enable", &EnableGameObjects::_enable);
}
ENGINE_REGISTER_TYPE(EnableGameObjects, "EnableGameObjects");

}  // namespace Quillmoor
