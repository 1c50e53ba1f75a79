#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/render/ParticleSystem.h"

// Pulls a particle system's particles into a target over their lifetime: weakly at birth,
// wholly at death. A particle that reaches the target dies there and, where the member pulses,
// makes the target jump in size and settle back. The system must simulate in world space.
class GoalSteeredParticles : public engine::Component {
 public:
  static constexpr int kBufferSize = 50;

  engine::Ref<engine::ParticleSystem> particleSystem1;

  void LateUpdate() override;

 protected:
  struct Tuning {
    float arrivalDistance;
    float pulseFactor;  // 0: no pulse
    float easeRate;
    bool orientAlongMotion;
  };

  virtual Tuning tuning() const = 0;
  // Called before the steering every frame.
  virtual void BeforeSteering() {}
  // Takes the active scene object of that name as the target, at its current scale.
  void TargetNamed(const std::string& name);

  // Where particles go; none stops all steering and pulsing.
  engine::Ref<engine::Transform> target_;
  engine::Vector3 restScale_ = engine::Vector3::one();

 private:
  std::array<engine::ParticleSystem::Particle, kBufferSize> particles_{};
  std::array<engine::Vector3, kBufferSize> posOld_{};
};
