#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

// A directional light shining along its object's forward axis. The renderer uses the first
// active one; without any it falls back to RenderSettings' default light.
class Light : public Component {
 public:
  Light();
  ~Light() override;

  enum class Shadows { None, Hard, Soft };

  Color color = Color::white();
  float intensity = 1.0f;
  Shadows shadows = Shadows::Soft;
  // How much of the light a shadow takes away: 0 none, 1 all (ambient remains).
  float shadowStrength = 0.8f;

  // The direction the light travels, world space, unit length.
  Vector3 direction() const;

  // The first active, enabled light in creation order, or null.
  static Light* main();
};

}  // namespace engine
