#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/BatchBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/ShadowMap.h"

namespace engine {

class Camera;
class GpuResources;

// Draws a camera's batches with one instanced call each: a lit or unlit surface, the
// directional light with its shadow map, a hemisphere ambient fill and a specular term, and the
// stencil states that cut openings into floors.
class MeshBatchRenderer {
 public:
  MeshBatchRenderer() = default;
  ~MeshBatchRenderer();
  MeshBatchRenderer(const MeshBatchRenderer&) = delete;
  MeshBatchRenderer& operator=(const MeshBatchRenderer&) = delete;

  bool Init(std::string& error);
  unsigned instanceBuffer() const { return instanceBuffer_; }

  // Draws the shadow map (unless `shadowMapDrawn`: the same camera and batches drew it last),
  // then clears `framebuffer` as the camera asks and draws into it; returns the number of draw
  // calls, the shadow map's included when drawn.
  int Draw(const Camera& camera, const std::vector<DrawBatch*>& batches, GpuResources& gpu,
           unsigned framebuffer, bool shadowMapDrawn = false);

 private:
  struct Lighting {
    Vector3 direction;
    Color color;
    Light::Shadows shadows = Light::Shadows::Soft;
    float shadowStrength = 0;
    Color sky, equator, ground;
  };
  struct Uniforms {
    int viewProjection = -1, lit = -1, shadows = -1, shadowStrength = -1, shadowTexel = -1,
        normalBias = -1, lightViewProjection = -1, lightDirection = -1, lightColor = -1,
        ambientSky = -1, ambientEquator = -1, ambientGround = -1, cameraPosition = -1;
  };
  // The first Light of the scene, else RenderSettings' default light, and the ambient fill.
  static Lighting SceneLighting();

  GlShader shader_;
  ShadowMap shadowMap_;
  Uniforms u_;
  unsigned instanceBuffer_ = 0;
};

}  // namespace engine
