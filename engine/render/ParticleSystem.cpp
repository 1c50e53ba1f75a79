#include "engine/render/ParticleSystem.h"

#include "engine/data/TypeBuilder.h"

namespace engine {

ENGINE_REGISTER_TYPE_WITH(ParticleSystem, "ParticleSystem", [](TypeBuilder<ParticleSystem>& t) {
  t.Property<Color>(
      "startColor", [](const ParticleSystem& p) { return p.main().startColor; },
      [](ParticleSystem& p, Color c) { p.main().startColor = c; });
});

}  // namespace engine
