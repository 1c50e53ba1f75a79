#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Texture;

// A particle emitter: bursts and a steady rate from a simple shape, particles that live a
// while, fall, slow down, shrink and fade. Code may read the live particles, change them and
// write them back. The renderer draws all of them in a few instanced calls; one under a canvas
// is drawn with the user interface, in screen pixels.
class ParticleSystem : public Component {
 public:
  enum class SimulationSpace { Local, World };
  enum class Shape { Point, Sphere, Hemisphere, Circle, Cone };
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };

  struct Particle {
    // In the simulation space: the object's local space, or the world.
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 1.0f;
    // A particle whose remaining lifetime is 0 or less is gone at the next write or step.
    float remainingLifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float rotation = 0.0f;  // degrees about the view axis
  };

  // The settings every new particle starts from.
  struct MainModule {
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    Vector2 startLifetime{1.0f, 1.0f};  // random between x and y
    Vector2 startSpeed{2.0f, 2.0f};
    Vector2 startSize{0.2f, 0.2f};
    Vector2 startRotation{0.0f, 0.0f};
    Color startColor = Color::white();
    float gravityModifier = 0.0f;
    // Fraction of the speed lost per second.
    float drag = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 100;
    bool useUnscaledTime = false;
  };

  struct EmissionModule {
    float rateOverTime = 0.0f;  // particles per second while emitting
    int burstCount = 0;         // particles at `burstTime` of every cycle
    float burstTime = 0.0f;
  };

  // Where particles are born and which way they fly. Sphere, hemisphere (up, +Y) and circle
  // (the X-Z plane) throw them outwards; a cone throws them along +Z within `angle` degrees.
  struct ShapeModule {
    Shape shape = Shape::Sphere;
    float radius = 0.0f;
    float angle = 25.0f;
  };

  // Over a particle's life its size and colour go from the start values to these multiples.
  Vector2 sizeOverLifetime{1.0f, 1.0f};
  Color endColor = Color::white();
  // Null: a soft round dot.
  std::shared_ptr<Texture> texture;

  ParticleSystem();
  ~ParticleSystem() override;
  ParticleSystem(const ParticleSystem&) = delete;
  ParticleSystem& operator=(const ParticleSystem&) = delete;

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  const EmissionModule& emission() const { return emission_; }
  ShapeModule& shape() { return shape_; }
  const ShapeModule& shape() const { return shape_; }

  // Starts emitting from the start of the cycle; a running system goes on.
  void Play();
  void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
  void Clear();
  // Born particles right now, whether playing or not.
  void Emit(int count);
  // Runs the system on by `dt` seconds (what every frame does).
  void Simulate(float dt);

  // Playing from Play until stopped, or, without looping, until the cycle is over and every
  // particle has died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }

  // Copies up to `capacity` live particles into `out`; returns how many.
  int GetParticles(Particle* out, int capacity) const;
  // Overwrites the first `count` live particles with `in` (the rest stay as they are) and drops
  // those whose remaining lifetime is 0 or less.
  void SetParticles(const Particle* in, int count);
  const std::vector<Particle>& particles() const { return particles_; }

  // For drawing: a particle's world position, world size and colour at its age.
  Vector3 WorldPosition(const Particle& p) const;
  float WorldSize(const Particle& p) const;
  Color CurrentColor(const Particle& p) const;

  // Drawn with the user interface rather than in the 3D scene. The UI layer sets the test.
  bool onCanvas() const;
  static inline bool (*canvasTest)(const GameObject&) = nullptr;

  // Every particle system that exists, in creation order.
  static const std::vector<ParticleSystem*>& all();

  void OnEnable() override;
  void Update() override;

 private:
  void EmitOne();
  int Limit() const;
  void ReserveAll();
  Vector3 ScaleOf() const;

  MainModule main_;
  EmissionModule emission_;
  ShapeModule shape_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool burstDone_ = false;
  float time_ = 0.0f;
  float rateCarry_ = 0.0f;
};

}  // namespace engine
