#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Particles are not physics bodies; they fall at standard gravity times the modifier.
constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;

std::vector<ParticleSystem*>& Registry() {
  static std::vector<ParticleSystem*> systems;
  return systems;
}

float Between(Vector2 range) {
  if (range.y <= range.x) return range.x;
  return Random::Range(range.x, range.y);
}

Vector3 RandomDirection() {
  float z = Random::Range(-1.0f, 1.0f);
  float a = Random::Range(0.0f, 2.0f * kPi);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace

ParticleSystem::ParticleSystem() {
  Registry().push_back(this);
}

ParticleSystem::~ParticleSystem() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<ParticleSystem*>& ParticleSystem::all() {
  return Registry();
}

int ParticleSystem::Limit() const {
  // Content may ask for absurd counts; memory stays bounded.
  constexpr int kHardLimit = 10000;
  return std::clamp(main_.maxParticles, 0, kHardLimit);
}

void ParticleSystem::ReserveAll() {
  // Room for the whole effect at once, so that playing it never allocates.
  if (particles_.capacity() < static_cast<size_t>(Limit())) particles_.reserve(Limit());
}

void ParticleSystem::OnEnable() {
  ReserveAll();
  // Activating the object restarts the effect from its beginning.
  if (main_.playOnAwake) {
    Clear();
    playing_ = false;
    Play();
  }
}

void ParticleSystem::Update() {
  Simulate(main_.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void ParticleSystem::Play() {
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0.0f;
  burstDone_ = false;
  rateCarry_ = 0.0f;
}

void ParticleSystem::Stop(StopBehavior behavior) {
  playing_ = false;
  emitting_ = false;
  if (behavior == StopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  const Vector3 gravity{0.0f, -kGravity * main_.gravityModifier, 0.0f};
  const float keep = std::max(0.0f, 1.0f - main_.drag * dt);
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

  if (emitting_) {
    const float before = time_;
    time_ += dt;
    if (!burstDone_ && std::min(time_, main_.duration) >= emission_.burstTime) {
      burstDone_ = true;
      Emit(emission_.burstCount);
    }
    // A single cycle emits only up to its end; a looping one runs on into the next.
    float emitting = main_.looping ? dt : std::max(0.0f, std::min(time_, main_.duration) - before);
    rateCarry_ = std::min(rateCarry_ + emission_.rateOverTime * emitting, 10000.0f);
    int n = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(n);
    Emit(n);
    if (time_ >= main_.duration) {
      if (main_.looping && main_.duration > 0.0f) {
        time_ = std::fmod(time_, main_.duration);
        burstDone_ = false;
      } else {
        emitting_ = false;
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::EmitOne() {
  const int limit = Limit();
  if (static_cast<int>(particles_.size()) >= limit) return;
  ReserveAll();
  Vector3 dir;
  switch (shape_.shape) {
    case Shape::Point:
    case Shape::Sphere:
      dir = RandomDirection();
      break;
    case Shape::Hemisphere:
      dir = RandomDirection();
      dir.y = std::fabs(dir.y);
      break;
    case Shape::Circle: {
      float a = Random::Range(0.0f, 2.0f * kPi);
      dir = {std::cos(a), 0.0f, std::sin(a)};
      break;
    }
    case Shape::Cone: {
      float spread = std::tan(std::clamp(shape_.angle, 0.0f, 89.0f) * kPi / 180.0f);
      float a = Random::Range(0.0f, 2.0f * kPi);
      float r = spread * std::sqrt(Random::value());
      dir = Vector3{r * std::cos(a), r * std::sin(a), 1.0f}.normalized();
      break;
    }
  }
  Particle p;
  p.position = shape_.shape == Shape::Point ? Vector3::zero()
                                            : dir * (shape_.radius * std::sqrt(Random::value()));
  if (shape_.shape == Shape::Cone) p.position = Vector3::zero();
  p.velocity = dir * Between(main_.startSpeed);
  p.startLifetime = std::max(0.001f, Between(main_.startLifetime));
  p.remainingLifetime = p.startLifetime;
  p.startSize = Between(main_.startSize);
  p.startColor = main_.startColor;
  p.rotation = Between(main_.startRotation);
  if (main_.simulationSpace == SimulationSpace::World) {
    const Transform* t = transform();
    Matrix4x4 m = t->localToWorldMatrix();
    p.position = m.MultiplyPoint3x4(p.position);
    p.velocity = m.MultiplyVector(p.velocity);
    p.startSize *= std::fabs(ScaleOf().x);
  }
  particles_.push_back(p);
}

Vector3 ParticleSystem::ScaleOf() const {
  return transform()->lossyScale();
}

int ParticleSystem::GetParticles(Particle* out, int capacity) const {
  int n = std::min(capacity, static_cast<int>(particles_.size()));
  std::copy_n(particles_.begin(), std::max(0, n), out);
  return std::max(0, n);
}

void ParticleSystem::SetParticles(const Particle* in, int count) {
  int n = std::min(count, static_cast<int>(particles_.size()));
  if (n > 0) std::copy_n(in, n, particles_.begin());
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (main_.simulationSpace == SimulationSpace::World) return p.position;
  return transform()->TransformPoint(p.position);
}

float ParticleSystem::WorldSize(const Particle& p) const {
  float life = p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
  float size = p.startSize * (sizeOverLifetime.x + (sizeOverLifetime.y - sizeOverLifetime.x) *
                                                       std::clamp(life, 0.0f, 1.0f));
  if (main_.simulationSpace == SimulationSpace::Local) size *= std::fabs(ScaleOf().x);
  return size;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  float life = p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
  return p.startColor * Color::Lerp(Color::white(), endColor, std::clamp(life, 0.0f, 1.0f));
}

bool ParticleSystem::onCanvas() const {
  return canvasTest && gameObject() && canvasTest(*gameObject());
}

ENGINE_REGISTER_ENUM(ParticleSystem::SimulationSpace, "ParticleSimulationSpace",
                     {{"Local", ParticleSystem::SimulationSpace::Local},
                      {"World", ParticleSystem::SimulationSpace::World}});
ENGINE_REGISTER_ENUM(ParticleSystem::Shape, "ParticleShape",
                     {{"Point", ParticleSystem::Shape::Point},
                      {"Sphere", ParticleSystem::Shape::Sphere},
                      {"Hemisphere", ParticleSystem::Shape::Hemisphere},
                      {"Circle", ParticleSystem::Shape::Circle},
                      {"Cone", ParticleSystem::Shape::Cone}});

// Each setting is a flat field of the component; the modules only group them in code.
#define PARTICLE_SETTING(Type, Name, Module, Member)      \
  t.Property<Type>(                                       \
      Name, [](const P& p) { return p.Module().Member; }, \
      [](P& p, Type v) { p.Module().Member = v; })

ENGINE_REGISTER_TYPE_WITH(ParticleSystem, "ParticleSystem", [](TypeBuilder<ParticleSystem>& t) {
  using P = ParticleSystem;
  PARTICLE_SETTING(float, "duration", main, duration);
  PARTICLE_SETTING(bool, "looping", main, looping);
  PARTICLE_SETTING(bool, "playOnAwake", main, playOnAwake);
  PARTICLE_SETTING(Vector2, "startLifetime", main, startLifetime);
  PARTICLE_SETTING(Vector2, "startSpeed", main, startSpeed);
  PARTICLE_SETTING(Vector2, "startSize", main, startSize);
  PARTICLE_SETTING(Vector2, "startRotation", main, startRotation);
  PARTICLE_SETTING(Color, "startColor", main, startColor);
  PARTICLE_SETTING(float, "gravityModifier", main, gravityModifier);
  PARTICLE_SETTING(float, "drag", main, drag);
  PARTICLE_SETTING(P::SimulationSpace, "simulationSpace", main, simulationSpace);
  PARTICLE_SETTING(int, "maxParticles", main, maxParticles);
  PARTICLE_SETTING(bool, "useUnscaledTime", main, useUnscaledTime);
  PARTICLE_SETTING(float, "rateOverTime", emission, rateOverTime);
  PARTICLE_SETTING(int, "burstCount", emission, burstCount);
  PARTICLE_SETTING(float, "burstTime", emission, burstTime);
  PARTICLE_SETTING(P::Shape, "shape", shape, shape);
  PARTICLE_SETTING(float, "radius", shape, radius);
  PARTICLE_SETTING(float, "angle", shape, angle);
  t.Field("sizeOverLifetime", &P::sizeOverLifetime)
      .Field("endColor", &P::endColor)
      .Field("texture", &P::texture);
});

#undef PARTICLE_SETTING

}  // namespace engine
