#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

// Scene-wide lighting and quality: the ambient fill, the light used when the scene has no
// Light, shadow reach and multisampling.
class RenderSettings {
 public:
  enum class AmbientMode { Flat, Trilight };

  // Flat: ambientLight, a little brighter on faces turned up than on faces turned down.
  // Trilight: ambientSkyColor above, ambientEquatorColor at the sides, ambientGroundColor below.
  static inline AmbientMode ambientMode = AmbientMode::Flat;
  static inline Color ambientLight{0.40f, 0.41f, 0.46f, 1.0f};
  static inline Color ambientSkyColor{0.55f, 0.58f, 0.65f, 1.0f};
  static inline Color ambientEquatorColor{0.45f, 0.45f, 0.50f, 1.0f};
  static inline Color ambientGroundColor{0.30f, 0.28f, 0.28f, 1.0f};
  // Travels down and away from the viewer so that box tops are brightest and sides differ.
  static inline Vector3 defaultLightDirection{0.3f, -1.0f, 0.45f};
  static inline Color defaultLightColor{0.65f, 0.65f, 0.62f, 1.0f};
  static inline float defaultShadowStrength = 0.8f;
  // Shadows are drawn up to this far from the camera (world units).
  static inline float shadowDistance = 70.0f;
  // Specular highlight of materials that set no "_Specular" / "_Glossiness".
  static inline float defaultSpecular = 0.15f;
  static inline float defaultGlossiness = 0.4f;
  // Samples per pixel asked for; the renderer takes the most the GL offers up to this, and
  // draws single-sampled at 1 or when it offers none.
  static inline int antiAliasing = 4;
  // Bytes the multisampled colour and depth buffers may take (8 a sample); a larger screen is
  // drawn in bands of rows through buffers within it (see MultisampleTarget).
  static inline long long multisampleBudgetBytes = 4ll << 20;

  static void Reset();
};

}  // namespace engine
