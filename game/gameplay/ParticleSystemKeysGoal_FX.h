#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/gameplay/GoalSteeredParticles.h"

// Key sparkles kept over the hole's place on screen and steered into the key slot chosen by
// Play. Without a GUI camera the system is taken to sit on an overlay canvas, in screen pixels.
class ParticleSystemKeysGoal_FX : public GoalSteeredParticles {
 public:
  std::vector<engine::Ref<engine::Transform>> _keys;
  engine::Ref<engine::Transform> _hole;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<engine::Camera> _guiCamera;

  // Slot 3 for 2, slot 2 for 1, slot 1 for anything else; then restarts the particles.
  void Play(int n);

 protected:
  Tuning tuning() const override { return {0.3f, 0.0f, 0.0f, false}; }
  void BeforeSteering() override;
};
