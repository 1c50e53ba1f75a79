#include "engine/render/gl/ShadowMap.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/DrawOrigin.h"
#include "engine/render/gl/GpuResources.h"

namespace engine {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

const char* kFragment = R"(
layout(location = 0) out vec4 outColor;
void main() {
  outColor = vec4(1.0);
}
)";

// Casters below the floor's level add nothing the floor does not already hide.
constexpr float kGroundClip = -1.5f;
// Casters up to this far behind the view's box towards the light still throw shadows into it.
constexpr float kCasterReach = 40.0f;

}  // namespace

ShadowMap::~ShadowMap() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (depth_) glDeleteTextures(1, &depth_);
}

bool ShadowMap::Init(std::string& error) {
  if (!shader_.Build("shadow", kVertex, kFragment, error)) return false;
  viewProjection_ = shader_.Uniform("uLightViewProjection");
  glGenTextures(1, &depth_);
  Allocate(SizeFor(Screen::width(), Screen::height()));
  glBindTexture(GL_TEXTURE_2D, depth_);
  // Linear comparison gives each tap a filtered edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  // Depth only; GL ES 3.0 still wants the draw buffers stated.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = "shadow map framebuffer incomplete";
    return false;
  }
  return true;
}

int ShadowMap::SizeFor(int viewWidth, int viewHeight) {
  int wanted = std::max(viewWidth, viewHeight) / 2;
  int size = kMinSize;
  while (size < wanted && size < kMaxSize) size *= 2;
  return size;
}

void ShadowMap::Allocate(int size) {
  size_ = size;
  glBindTexture(GL_TEXTURE_2D, depth_);
  // 16 bits resolve the light's depth range finely enough for the offset below, at half the
  // memory of 24 (which drivers keep in 32).
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
}

Matrix4x4 ShadowMap::Fit(const Camera& camera, Vector3 lightDirection, float distance, int size,
                         float& texelWorldSize) {
  Vector3 dir = lightDirection.normalized();
  Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
  Matrix4x4 view = Matrix4x4::LookAt(Vector3::zero(), dir, up);

  const Rect area = camera.pixelRect();
  const float nearZ = camera.nearClipPlane;
  const float farZ = std::min(camera.farClipPlane, distance);
  Vector3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
             std::numeric_limits<float>::max()};
  Vector3 hi = lo * -1.0f;
  auto grow = [&](Vector3 world) {
    Vector3 p = view.MultiplyPoint3x4(world);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  };
  const Vector2 corners[4] = {{area.xMin(), area.yMin()},
                              {area.xMax(), area.yMin()},
                              {area.xMin(), area.yMax()},
                              {area.xMax(), area.yMax()}};
  for (Vector2 c : corners) {
    Vector3 a = camera.ScreenToWorldPoint({c.x, c.y, nearZ});
    Vector3 b = camera.ScreenToWorldPoint({c.x, c.y, farZ});
    // Stop where the ray goes under the ground: nothing further along it is seen.
    if (b.y < kGroundClip && a.y > kGroundClip)
      b = a + (b - a) * ((a.y - kGroundClip) / (a.y - b.y));
    grow(a);
    grow(b);
  }
  float extent = std::max(hi.x - lo.x, hi.y - lo.y);
  texelWorldSize = extent / static_cast<float>(size);
  // A square box whose centre moves in whole texels.
  float cx = std::floor((lo.x + hi.x) * 0.5f / texelWorldSize) * texelWorldSize;
  float cy = std::floor((lo.y + hi.y) * 0.5f / texelWorldSize) * texelWorldSize;
  float half = extent * 0.5f + texelWorldSize * 2.0f;
  // Eye space looks down -Z: near is -hi.z, far is -lo.z.
  Matrix4x4 projection =
      Matrix4x4::Ortho(cx - half, cx + half, cy - half, cy + half, -hi.z - kCasterReach, -lo.z);
  return projection * view;
}

int ShadowMap::Render(const Matrix4x4& lightViewProjection, const std::vector<DrawBatch*>& batches,
                      GpuResources& gpu, int size, unsigned restoreFramebuffer, int viewportWidth,
                      int viewportHeight) {
  if (size != size_) Allocate(size);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glClearDepthf(1.0f);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  // Open meshes and thin walls cast with both faces; the slope offset keeps lit faces clean.
  // A closed mesh's faces turned from the light lie behind its others and are left out: the
  // same map for half the triangles, which software GL stores for a whole frame.
  glCullFace(GL_BACK);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);

  shader_.Use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, lightViewProjection.m);
  int calls = 0;
  for (const DrawBatch* batch : batches) {
    const ShaderFeatures& f = batch->features;
    if (!f.lit || f.transparent || f.opening != ShaderFeatures::Opening::None) continue;
    const GpuResources::MeshBuffers& mesh = gpu.MeshFor(batch->mesh);
    if (mesh.indexCount == 0) continue;
    if (mesh.closed) {
      glEnable(GL_CULL_FACE);
      // The light's view keeps handedness, unlike a camera's (see Camera).
      glFrontFace(batch->mirrored ? GL_CW : GL_CCW);
    } else {
      glDisable(GL_CULL_FACE);
    }
    gpu.DrawInstances(*batch, mesh);
    ++calls;
  }
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, restoreFramebuffer);
  DrawOrigin::Viewport(0, 0, viewportWidth, viewportHeight);
  return calls;
}

}  // namespace engine
