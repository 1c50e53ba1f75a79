#include "game/gameplay/GoalSteeredParticles.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using engine::Vector3;

void GoalSteeredParticles::TargetNamed(const std::string& name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  if (go == nullptr) return;
  target_ = go->transform();
  restScale_ = go->transform()->localScale();
}

void GoalSteeredParticles::LateUpdate() {
  BeforeSteering();
  engine::Transform* target = target_.get();
  engine::ParticleSystem* ps = particleSystem1.get();
  if (target == nullptr || ps == nullptr) return;
  const Tuning tune = tuning();
  const Vector3 goal = target->position();
  int n = ps->GetParticles(particles_.data(), kBufferSize);
  for (int i = 0; i < n; ++i) {
    engine::ParticleSystem::Particle& p = particles_[static_cast<size_t>(i)];
    float t = p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
    p.position = Vector3::Lerp(p.position, goal, t * t * t);
    if (tune.orientAlongMotion) {
      Vector3 moved = p.position - posOld_[static_cast<size_t>(i)];
      p.rotation = std::atan2(moved.x, moved.y) * 57.29578f + 90.0f;
    }
    if (Vector3::Distance(p.position, goal) < tune.arrivalDistance) {
      p.remainingLifetime = 0.0f;
      if (tune.pulseFactor > 0.0f) target->SetLocalScale(restScale_ * tune.pulseFactor);
    }
    posOld_[static_cast<size_t>(i)] = p.position;
  }
  ps->SetParticles(particles_.data(), n);
  if (tune.pulseFactor > 0.0f) {
    Vector3 s = target->localScale();
    float k = std::min(1.0f, engine::Time::deltaTime * tune.easeRate);
    target->SetLocalScale(s + (restScale_ - s) * k);
  }
}

ENGINE_REGISTER_TYPE_WITH(GoalSteeredParticles, "GoalSteeredParticles",
                          [](engine::TypeBuilder<GoalSteeredParticles>& t) {
                            t.NotCreatable().Field("particleSystem1",
                                                   &GoalSteeredParticles::particleSystem1);
                          });
