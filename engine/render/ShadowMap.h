#pragma once

#include <string>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"
#include "engine/render/BatchBuilder.h"
#include "engine/render/GlShader.h"

namespace engine {

class Camera;
class GpuResources;

// The depth of the scene as the directional light sees it, over the part of the ground a
// camera shows. Made once at a fixed size; each frame refits the light's box to the view.
class ShadowMap {
 public:
  // Enough for a phone-sized view: over the nearby field a texel spans a few pixels, which
  // the filtered taps soften.
  static constexpr int kSize = 1024;

  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  bool Init(std::string& error);

  // The light's view-projection covering what `camera` sees up to `distance`, or to where its
  // view reaches below the ground plane (y = 0); snapped to whole texels so edges hold still
  // while the camera moves.
  static Matrix4x4 Fit(const Camera& camera, Vector3 lightDirection, float distance,
                       float& texelWorldSize);

  // Draws the depth of the opaque, lit batches that are no openings; leaves `restoreFramebuffer`
  // bound with the camera's viewport. Returns the draw calls made.
  int Render(const Matrix4x4& lightViewProjection, const std::vector<DrawBatch*>& batches,
             GpuResources& gpu, unsigned restoreFramebuffer, int viewportWidth, int viewportHeight);

  unsigned depthTexture() const { return depth_; }

 private:
  GlShader shader_;
  unsigned framebuffer_ = 0;
  unsigned depth_ = 0;
  int viewProjection_ = -1;
};

}  // namespace engine
