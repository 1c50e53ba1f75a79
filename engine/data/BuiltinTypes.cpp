// Descriptions of the engine's own components and assets. Other engine modules (physics, UI)
// describe theirs next to their classes.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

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

ENGINE_REGISTER_TYPE_WITH(Renderer, "Renderer", [](TypeBuilder<Renderer>& t) {
  t.NotCreatable().Property<std::shared_ptr<Material>>("material", &Renderer::sharedMaterial,
                                                       &Renderer::SetSharedMaterial);
});

ENGINE_REGISTER_TYPE_WITH(MeshRenderer, "MeshRenderer",
                          [](TypeBuilder<MeshRenderer>& t) { t.Base<Renderer>(); });

ENGINE_REGISTER_TYPE_WITH(MeshFilter, "MeshFilter",
                          [](TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::mesh); });

ENGINE_REGISTER_TYPE_WITH(Material, "Material", [](TypeBuilder<Material>& t) {
  t.Field("shader", &Material::shader)
      .Property<Color>(
          "color", [](const Material& m) { return m.color(); },
          [](Material& m, Color c) { m.SetColor(c); })
      .Property<std::shared_ptr<Texture>>(
          "mainTexture", [](const Material& m) { return m.mainTexture(); },
          [](Material& m, std::shared_ptr<Texture> tex) { m.SetMainTexture(std::move(tex)); })
      .Property<float>(
          "specular", [](const Material& m) { return m.specular(); },
          [](Material& m, float v) { m.SetFloat(Material::kSpecular, v); })
      .Property<float>(
          "glossiness", [](const Material& m) { return m.glossiness(); },
          [](Material& m, float v) { m.SetFloat(Material::kGlossiness, v); });
});

}  // namespace engine
