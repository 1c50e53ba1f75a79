// Descriptions of the core's components. Each module above data (render, physics, UI) describes
// its own types and resource kinds next to its classes.

#include "engine/content/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_TYPE_WITH(Component, "Component", [](TypeBuilder<Component>& t) {
  t.NotCreatable().Property<bool>("enabled", &Component::enabled, &Component::SetEnabled);
});

// Every object has its transform; content sets it through the object's own position, rotation
// and scale keys.
ENGINE_REGISTER_TYPE_WITH(Transform, "Transform", [](TypeBuilder<Transform>& t) {
  t.NotCreatable()
      .Property<Vector3>("position", &Transform::localPosition, &Transform::SetLocalPosition)
      .Property<Quaternion>("rotation", &Transform::localRotation, &Transform::SetLocalRotation)
      .Property<Vector3>("scale", &Transform::localScale, &Transform::SetLocalScale);
});
}  // namespace engine
