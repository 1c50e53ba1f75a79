/*
 * Draws world-space particles as camera-facing quads with instanced calls. Init must succeed
 * before Draw: it builds the shader and records the vertex layout in a vertex array that Draw
 * later re-points. Draw gathers the visible systems, sorts them by texture, flattens their
 * particles into one instance array in that same order and uploads it once. It then walks the
 * sorted systems again, so the running particle count finds where each texture's run lies in the
 * buffer.
 */
#include "engine/render/gl/ParticleRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GpuResources.h"

namespace engine {

namespace {

// The corner is turned by aRotation degrees, scaled by the size in aCenterSize.w, then laid along
// the camera's right and up axes. With size 2 and rotation 90, corner (0.5, 0.5) becomes k = (-1,
// 1), a counter-clockwise turn as the camera sees it.
const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRotation;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUV;
out vec4 vColor;
void main() {
  float c = cos(radians(aRotation));
  float s = sin(radians(aRotation));
  vec2 k = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c) * aCenterSize.w;
  vec3 world = aCenterSize.xyz + uRight * k.x + uUp * k.y;
  vUV = aCorner + 0.5;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// V is flipped, so the top edge of the quad samples v = 0. The alpha cutoff lies just above 1/255
// (about 0.0039), so fragments too faint to show skip blending.
const char* kFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 outColor;
void main() {
  vec4 c = texture(uTexture, vec2(vUV.x, 1.0 - vUV.y)) * vColor;
  if (c.a <= 0.004) discard;
  outColor = c;
}
)";

constexpr size_t kInitialCapacity = 1024;

}  // namespace

// Built on the first call and shared from then on, so Draw can hold a reference to it.
const std::shared_ptr<Texture>& ParticleRenderer::DefaultTexture() {
  static const std::shared_ptr<Texture> dot = [] {
    constexpr int n = 32;
    std::vector<uint8_t> rgba(static_cast<size_t>(n * n * 4), 255);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Samples at pixel centres, mapping 0..31 to -0.96875..0.96875, which keeps the dot
        // symmetric.
        float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
        float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
        float d = std::sqrt(dx * dx + dy * dy);
        // Opaque out to d = 0.6, then a linear fall to zero at d = 1: d = 0.8 gives 0.5, stored as
        // 127. The corners, where d exceeds 1, clamp to zero.
        float a = std::clamp((1.0f - d) * 2.5f, 0.0f, 1.0f);
        rgba[static_cast<size_t>((y * n + x) * 4 + 3)] = static_cast<uint8_t>(a * 255.0f);
      }
    auto t = Texture::FromPixels(n, n, std::move(rgba), "ParticleDot");
    t->wrap = Texture::Wrap::Clamp;
    return t;
  }();
  return dot;
}

// The ids stay zero until Init makes them, so a renderer whose shader failed to build deletes
// nothing here.
ParticleRenderer::~ParticleRenderer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (quadBuffer_) glDeleteBuffers(1, &quadBuffer_);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool ParticleRenderer::Init(std::string& error) {
  if (!shader_.Build("particles", kVertex, kFragment, error)) return false;
  // Two triangles centred on the origin, so rotation turns a particle about its own centre.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                           -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &quadBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // The pointer call records the buffer bound at that moment, so attribute 0 keeps the quad buffer
  // after the instance buffer is bound.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

  glGenBuffers(1, &instanceBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  capacity_ = kInitialCapacity;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Instance)), nullptr,
               GL_DYNAMIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  glEnableVertexAttribArray(1);
  // Four floats starting at center run on into size, which becomes aCenterSize.w; the two members
  // must stay adjacent and in this order.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Instance, center)));
  // Divisor 1 advances the attribute once per particle, while the corners, left at 0, advance per
  // vertex.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Instance, color)));
  glVertexAttribDivisor(2, 1);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Instance, rotation)));
  glVertexAttribDivisor(3, 1);
  glBindVertexArray(0);
  instances_.reserve(capacity_);
  systems_.reserve(64);
  return true;
}

int ParticleRenderer::Draw(const Camera& camera, GpuResources& gpu, int& particles) {
  particles = 0;
  systems_.clear();
  for (ParticleSystem* ps : ParticleSystem::all()) {
    if (!ps->isActiveAndEnabled() || ps->particleCount() == 0 || ps->onCanvas()) continue;
    if ((camera.cullingMask & (1u << ps->gameObject()->layer())) == 0) continue;
    systems_.push_back(ps);
  }
  // Leaves before any GL state is touched, with `particles` already zero.
  if (systems_.empty()) return 0;
  // Systems sharing a texture go into one draw. An insertion sort: few systems, and unlike
  // std::stable_sort it never allocates a buffer.
  for (size_t i = 1; i < systems_.size(); ++i)
    for (size_t j = i; j > 0 && systems_[j]->texture.get() < systems_[j - 1]->texture.get(); --j)
      std::swap(systems_[j], systems_[j - 1]);
  instances_.clear();
  for (ParticleSystem* ps : systems_)
    for (const ParticleSystem::Particle& p : ps->particles()) {
      Vector3 c = ps->WorldPosition(p);
      Color col = ps->CurrentColor(p);
      instances_.push_back(
          {{c.x, c.y, c.z}, ps->WorldSize(p), {col.r, col.g, col.b, col.a}, p.rotation});
    }
  particles = static_cast<int>(instances_.size());

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Doubling needs the nonzero capacity Init sets. 3000 particles take 1024 to 4096. The old
  // contents may be dropped, since the whole array is uploaded next.
  if (instances_.size() > capacity_) {
    while (capacity_ < instances_.size()) capacity_ *= 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Instance)), nullptr,
                 GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                  instances_.data());

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Particles are hidden by nearer scene geometry but write no depth, so they do not cut holes in
  // one another.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE for the source so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
  // = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader_.Use();
  Matrix4x4 vp = camera.projectionMatrix() * camera.worldToCameraMatrix();
  glUniformMatrix4fv(shader_.Uniform("uViewProjection"), 1, GL_FALSE, vp.m);
  Vector3 right = camera.transform()->right();
  Vector3 up = camera.transform()->up();
  glUniform3f(shader_.Uniform("uRight"), right.x, right.y, right.z);
  glUniform3f(shader_.Uniform("uUp"), up.x, up.y, up.z);
  glUniform1i(shader_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);

  int calls = 0;
  size_t first = 0;
  size_t at = 0;
  for (size_t i = 0; i < systems_.size(); ++i) {
    at += systems_[i]->particles().size();
    // A run ends where the next texture differs. Systems of 10, 5 and 7 particles with textures A,
    // A, B give calls for instances 0 to 14 and 15 to 21. Systems without a texture compare equal
    // and share a run.
    bool last = i + 1 == systems_.size() || systems_[i + 1]->texture != systems_[i]->texture;
    if (!last) continue;
    const std::shared_ptr<Texture>& t =
        systems_[i]->texture ? systems_[i]->texture : DefaultTexture();
    glBindTexture(GL_TEXTURE_2D, gpu.TextureFor(t));
    // Instance attributes start at the run's first particle.
    const auto stride = sizeof(Instance);
    // GL ES 3.0 instanced draws take no base instance, so the offset goes into the pointers, which
    // read from the buffer bound here.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glVertexAttribPointer(
        1, 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<const void*>(first * stride + offsetof(Instance, center)));
    glVertexAttribPointer(
        2, 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<const void*>(first * stride + offsetof(Instance, color)));
    glVertexAttribPointer(
        3, 1, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<const void*>(first * stride + offsetof(Instance, rotation)));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(at - first));
    ++calls;
    first = at;
  }
  glBindVertexArray(0);
  // glClear leaves depth alone while the mask is off, so writing is turned back on.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return calls;
}

}  // namespace engine
