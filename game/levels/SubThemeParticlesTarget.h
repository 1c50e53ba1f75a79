#pragma once

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/levels/SubThemeTarget.h"

// Gives a particle system the start colour of a sub-theme slot.
class SubThemeParticlesTarget : public SubThemeTarget {
 public:
  engine::Ref<engine::ParticleSystem> _particleSystem;

  SubThemeParticlesTarget() { receivesFrameCalls_ = false; }

  void Awake() override;
  void ApplySubThemeAsset(const SubThemeAsset& asset) override;

 private:
  engine::ParticleSystem::MainModule* _particlesMain = nullptr;
};
