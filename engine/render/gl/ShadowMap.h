#pragma once

#include <string>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"
#include "engine/render/BatchBuilder.h"
#include "engine/render/gl/GlShader.h"

namespace engine {

class Camera;
class GpuResources;

// The depth of the scene as the directional light sees it, over the part of the ground a
// camera shows. Sized to the view; each frame refits the light's box to the view.
class ShadowMap {
 public:
  static constexpr int kMinSize = 256;
  static constexpr int kMaxSize = 1024;
  // A power of two near half the view's longer side: over the nearby field a texel then spans
  // a few pixels, which the filtered taps soften (1024 for a phone's 1080 x 1920). A small
  // window gets a smaller map; the memory goes with its square.
  static int SizeFor(int viewWidth, int viewHeight);

  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Made at the size for the screen as it is.
  bool Init(std::string& error);

  // The light's view-projection covering what `camera` sees up to `distance`, or to where its
  // view reaches below the ground plane (y = 0); snapped to whole texels so edges hold still
  // while the camera moves.
  static Matrix4x4 Fit(const Camera& camera, Vector3 lightDirection, float distance, int size,
                       float& texelWorldSize);

  // Draws the depth of the opaque, lit batches that are no openings, first remaking the map at
  // `size` when it differs; leaves `restoreFramebuffer` bound with the camera's viewport.
  // Returns the draw calls made.
  int Render(const Matrix4x4& lightViewProjection, const std::vector<DrawBatch*>& batches,
             GpuResources& gpu, int size, unsigned restoreFramebuffer, int viewportWidth,
             int viewportHeight);

  unsigned depthTexture() const { return depth_; }
  int size() const { return size_; }

 private:
  GlShader shader_;
  unsigned framebuffer_ = 0;
  unsigned depth_ = 0;
  int viewProjection_ = -1;
  int size_ = 0;

  void Allocate(int size);
};

}  // namespace engine
