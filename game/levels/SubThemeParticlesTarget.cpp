#include "game/levels/SubThemeParticlesTarget.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"

void SubThemeParticlesTarget::Awake() {
  if (engine::ParticleSystem* system = _particleSystem.get()) {
    _particlesMain = &system->main();
  } else {
    engine::Log::Error("SubThemeParticlesTarget has no particle system on " + name());
  }
}

void SubThemeParticlesTarget::ApplySubThemeAsset(const SubThemeAsset& asset) {
  // The module lives in the system; a system destroyed since creation has none.
  if (!_particleSystem || _particlesMain == nullptr) return;
  if (asset.Color().a > 0.1f) _particlesMain->startColor = asset.Color();
}

ENGINE_REGISTER_TYPE_WITH(SubThemeParticlesTarget, "SubThemeParticlesTarget",
                          [](engine::TypeBuilder<SubThemeParticlesTarget>& t) {
                            t.Base<SubThemeTarget>().Field(
                                "_particleSystem", &SubThemeParticlesTarget::_particleSystem);
                          });
