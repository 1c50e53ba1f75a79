// Content descriptions of cameras and lights.

#include "engine/data/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace engine {

ENGINE_REGISTER_ENUM(Camera::ClearFlags, "CameraClearFlags",
                     {{"SolidColor", Camera::ClearFlags::SolidColor},
                      {"Depth", Camera::ClearFlags::Depth},
                      {"Nothing", Camera::ClearFlags::Nothing}});

ENGINE_REGISTER_TYPE_WITH(Camera, "Camera", [](TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("depth", &Camera::depth);
});

ENGINE_REGISTER_ENUM(Light::Shadows, "LightShadows",
                     {{"None", Light::Shadows::None},
                      {"Hard", Light::Shadows::Hard},
                      {"Soft", Light::Shadows::Soft}});

ENGINE_REGISTER_TYPE_WITH(Light, "Light", [](TypeBuilder<Light>& t) {
  t.Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("shadows", &Light::shadows)
      .Field("shadowStrength", &Light::shadowStrength);
});

}  // namespace engine
