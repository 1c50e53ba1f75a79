#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/GlShader.h"

namespace engine {

class Camera;
class GpuResources;
class ParticleSystem;
class Texture;

// Draws the live particles of every scene particle system a camera sees as camera-facing
// quads: one instanced call per texture, however many particles and systems there are. The
// instance buffers are kept and grown, never made anew each frame.
class ParticleRenderer {
 public:
  ParticleRenderer() = default;
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  bool Init(std::string& error);
  // Returns the number of draw calls; `particles` gets the number of particles drawn.
  int Draw(const Camera& camera, GpuResources& gpu, int& particles);
  // The soft round dot of systems without a texture.
  static const std::shared_ptr<Texture>& DefaultTexture();

 private:
  struct Instance {
    float center[3];
    float size;
    float color[4];
    float rotation;
  };

  GlShader shader_;
  unsigned quadBuffer_ = 0;
  unsigned instanceBuffer_ = 0;
  unsigned vao_ = 0;
  size_t capacity_ = 0;  // instances the GPU buffer holds
  std::vector<ParticleSystem*> systems_;
  std::vector<Instance> instances_;
};

}  // namespace engine
