#include "game/sequences/SetActiveObject.h"

namespace Quillmoor {

engine::Routine SetActiveObject::Do() {
  for (const engine::Ref<engine::GameObject>& object : _objects)
    if (object) object->SetActive(_setActive);
  co_await engine::NextFrame();
}

void SetActiveObject::Describe(engine::TypeBuilder<SetActiveObject>& t) {
  t.Implements<ISequence>()
      .Field("_objects", &SetActiveObject::_objects)
      .Field("_setActive", &SetActiveObject::_setActive);
}
ENGINE_REGISTER_TYPE(SetActiveObject, "SetActiveObject");

}  // namespace Quillmoor
