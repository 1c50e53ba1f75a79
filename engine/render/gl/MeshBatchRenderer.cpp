/*
 * Draws one camera's view from prepared batches, with one shader for lit and unlit surfaces. Init
 * builds the shader and creates the instance buffer, whose handle GpuResources takes when
 * constructed, so Init has to succeed first. Draw then gathers the light, renders the shadow map
 * if needed, clears the view's rectangle, loads the per-view uniforms and walks the batches in the
 * order given. GpuResources supplies the meshes, textures and instance uploads, while this code
 * sets the GL state around each draw and resets most of it at the end.
 */
#include "engine/render/gl/MeshBatchRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/DrawOrigin.h"
#include "engine/render/gl/GpuResources.h"

namespace engine {

namespace {

// A mat4 attribute fills four locations, 3 to 6, which is why the colour sits at 7. Normals go
// through the inverse transpose so that uneven scaling keeps them perpendicular: a scale of 2
// along x halves a normal's x. The fragment stage restores the length.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aSurface;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
out vec2 vSurface;
void main() {
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vUV = aUV;
  vColor = aColor;
  vSurface = aSurface.xy;
  gl_Position = uViewProjection * world;
}
)";

// uShadows selects the filter: 1 takes a single comparison, any other nonzero value averages nine
// over 3x3 texels. Points outside the shadow map count as lit. vSurface.x scales the highlight and
// vSurface.y sharpens it: 0 gives an exponent of 4, 0.5 gives 32 and 1 gives 256. Shadow dims the
// diffuse and specular terms but not the ambient one.
const char* kFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
in vec2 vSurface;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform int uLit;
uniform int uShadows;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform float uNormalBias;
uniform mat4 uLightViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
layout(location = 0) out vec4 outColor;

// 1 in full light, 0 in full shadow.
float Visibility(vec3 n) {
  // Offsetting along the normal keeps a surface from shadowing itself.
  vec4 s = uLightViewProjection * vec4(vWorld + n * uNormalBias, 1.0);
  vec3 c = s.xyz / s.w * 0.5 + 0.5;
  if (c.z >= 1.0 || c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0) return 1.0;
  if (uShadows == 1) return texture(uShadowMap, c);
  float sum = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      sum += texture(uShadowMap, vec3(c.xy + vec2(float(x), float(y)) * uShadowTexel, c.z));
  return sum / 9.0;
}

void main() {
  // Mesh uvs have v = 0 at the image's bottom; images are uploaded top row first.
  vec4 c = texture(uTexture, vec2(vUV.x, 1.0 - vUV.y)) * vColor;
  if (uLit != 0) {
    vec3 n = normalize(vNormal);
    // Inner faces (a pit's walls) are lit as seen from inside.
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -uLightDirection;
    float d = max(dot(n, toLight), 0.0);
    float shadow = 1.0;
    if (uShadows != 0 && d > 0.0) shadow = 1.0 - uShadowStrength * (1.0 - Visibility(n));
    vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y)
                              : mix(uAmbientEquator, uAmbientGround, -n.y);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 halfway = normalize(toLight + toEye);
    float shininess = exp2(2.0 + 6.0 * clamp(vSurface.y, 0.0, 1.0));
    float specular = d > 0.0 ? pow(max(dot(n, halfway), 0.0), shininess) * vSurface.x : 0.0;
    c.rgb = c.rgb * (ambient + uLightColor * d * shadow) + uLightColor * specular * shadow;
  }
  outColor = c;
}
)";

}  // namespace

MeshBatchRenderer::~MeshBatchRenderer() {
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool MeshBatchRenderer::Init(std::string& error) {
  if (!shader_.Build("mesh", kVertex, kFragment, error)) return false;
  glGenBuffers(1, &instanceBuffer_);
  if (!shadowMap_.Init(error)) return false;
  // Looked up once: the frame loop asks for no names.
  u_.viewProjection = shader_.Uniform("uViewProjection");
  u_.lit = shader_.Uniform("uLit");
  u_.shadows = shader_.Uniform("uShadows");
  u_.shadowStrength = shader_.Uniform("uShadowStrength");
  u_.shadowTexel = shader_.Uniform("uShadowTexel");
  u_.normalBias = shader_.Uniform("uNormalBias");
  u_.lightViewProjection = shader_.Uniform("uLightViewProjection");
  u_.lightDirection = shader_.Uniform("uLightDirection");
  u_.lightColor = shader_.Uniform("uLightColor");
  u_.ambientSky = shader_.Uniform("uAmbientSky");
  u_.ambientEquator = shader_.Uniform("uAmbientEquator");
  u_.ambientGround = shader_.Uniform("uAmbientGround");
  u_.cameraPosition = shader_.Uniform("uCameraPosition");
  // glUniform1i writes to the program in use, so Use comes first. The units stay with the program,
  // and Draw must bind to match: batch textures on 0, the shadow map on 1.
  shader_.Use();
  glUniform1i(shader_.Uniform("uTexture"), 0);
  glUniform1i(shader_.Uniform("uShadowMap"), 1);
  return true;
}

// Starts from the default light and overwrites it when the scene has one. The default light keeps
// Lighting's initial Soft shadows unless its strength is zero.
MeshBatchRenderer::Lighting MeshBatchRenderer::SceneLighting() {
  Lighting l;
  l.direction = RenderSettings::defaultLightDirection.normalized();
  l.color = RenderSettings::defaultLightColor;
  l.shadowStrength = RenderSettings::defaultShadowStrength;
  if (const Light* light = Light::main()) {
    l.direction = light->direction();
    l.color = light->color * light->intensity;
    l.shadows = light->shadows;
    l.shadowStrength = light->shadowStrength;
  }
  l.shadowStrength = std::clamp(l.shadowStrength, 0.0f, 1.0f);
  // Zero strength would multiply the light by 1 everywhere, so the shadow pass is dropped
  // altogether.
  if (l.shadowStrength <= 0.0f) l.shadows = Light::Shadows::None;
  if (RenderSettings::ambientMode == RenderSettings::AmbientMode::Trilight) {
    l.sky = RenderSettings::ambientSkyColor;
    l.equator = RenderSettings::ambientEquatorColor;
    l.ground = RenderSettings::ambientGroundColor;
  } else {
    // A single ambient colour still gets a slight gradient: a channel of 0.5 becomes 0.575 from
    // above and 0.4 from below.
    Color a = RenderSettings::ambientLight;
    l.sky = a * 1.15f;
    l.equator = a;
    l.ground = a * 0.8f;
  }
  return l;
}

int MeshBatchRenderer::Draw(const Camera& camera, const std::vector<DrawBatch*>& batches,
                            GpuResources& gpu, unsigned framebuffer, bool shadowMapDrawn) {
  const Lighting light = SceneLighting();
  Matrix4x4 lightViewProjection;
  float texel = 0.0f;
  const bool shadows = light.shadows != Light::Shadows::None && !batches.empty();
  int shadowCalls = 0;
  if (shadows) {
    // The matrix and texel size are computed even when the shadow map is already drawn, because
    // the uniforms below need them.
    const int size = ShadowMap::SizeFor(Screen::width(), Screen::height());
    lightViewProjection =
        ShadowMap::Fit(camera, light.direction, RenderSettings::shadowDistance, size, texel);
    if (!shadowMapDrawn)
      shadowCalls = shadowMap_.Render(lightViewProjection, batches, gpu, size, framebuffer,
                                      Screen::width(), Screen::height());
  }
  const Rect view = camera.pixelRect();
  const int vx = static_cast<int>(view.x), vy = static_cast<int>(view.y);
  const int vw = static_cast<int>(view.width), vh = static_cast<int>(view.height);
  // Goes through DrawOrigin because MultisampleTarget sets its row when the frame is drawn in
  // bands.
  DrawOrigin::Viewport(vx, vy, vw, vh);
  // glClear obeys the write masks, so a mask left closed by earlier drawing would keep old
  // contents.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearStencil(0);
  glClearDepthf(1.0f);
  // Stencil is cleared whatever the flags say, or marks from an earlier view would cut holes in
  // this one.
  GLbitfield clear = GL_STENCIL_BUFFER_BIT;
  if (camera.clearFlags != Camera::ClearFlags::Nothing) clear |= GL_DEPTH_BUFFER_BIT;
  if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
    Color b = camera.backgroundColor;
    glClearColor(b.r, b.g, b.b, 1.0f);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  // A clear ignores the viewport: the scissor keeps it off the bars beside a narrower view.
  glEnable(GL_SCISSOR_TEST);
  DrawOrigin::Scissor(vx, vy, vw, vh);
  glClear(clear);
  glDisable(GL_SCISSOR_TEST);
  // Comes after the clear, so an empty view still gets its background.
  if (batches.empty()) return 0;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Alpha has its own source factor so that blending over an opaque pixel stays opaque: 0.5 over 1
  // gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  shader_.Use();
  Matrix4x4 vp = camera.projectionMatrix() * camera.worldToCameraMatrix();
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, vp.m);
  glUniformMatrix4fv(u_.lightViewProjection, 1, GL_FALSE, lightViewProjection.m);
  glUniform1i(u_.shadows, shadows ? (light.shadows == Light::Shadows::Hard ? 1 : 2) : 0);
  glUniform1f(u_.shadowStrength, light.shadowStrength);
  glUniform1f(u_.shadowTexel, 1.0f / static_cast<float>(shadowMap_.size()));
  // The shader adds this to a world position, so the offset grows with the shadow texel: 0.02
  // gives 0.03.
  glUniform1f(u_.normalBias, texel * 1.5f);
  glUniform3f(u_.lightDirection, light.direction.x, light.direction.y, light.direction.z);
  glUniform3f(u_.lightColor, light.color.r, light.color.g, light.color.b);
  glUniform3f(u_.ambientSky, light.sky.r, light.sky.g, light.sky.b);
  glUniform3f(u_.ambientEquator, light.equator.r, light.equator.g, light.equator.b);
  glUniform3f(u_.ambientGround, light.ground.r, light.ground.g, light.ground.b);
  Vector3 eye = camera.transform()->position();
  glUniform3f(u_.cameraPosition, eye.x, eye.y, eye.z);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.depthTexture());
  // Back to unit 0, or the batch textures bound below would replace the shadow map.
  glActiveTexture(GL_TEXTURE0);
  const int litLocation = u_.lit;

  int calls = shadowCalls;
  // Order matters: a mask affects just the batches after it, and transparent batches write no
  // depth to hold back what follows.
  for (const DrawBatch* batch : batches) {
    const GpuResources::MeshBuffers& mesh = gpu.MeshFor(batch->mesh);
    if (mesh.indexCount == 0) continue;
    const ShaderFeatures& f = batch->features;
    using Opening = ShaderFeatures::Opening;

    if (f.opening == Opening::Mask) {
      // Marks the opening's pixels; invisible and leaves depth alone.
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      glDepthMask(GL_FALSE);
      glEnable(GL_STENCIL_TEST);
      glStencilFunc(GL_ALWAYS, 1, 0xFF);
      // The mark is written where the depth test passes, so an opening hidden behind nearer,
      // already drawn surfaces leaves none.
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
      glDisable(GL_CULL_FACE);
      glDisable(GL_BLEND);
    } else {
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      // Keeps the marks intact while other surfaces draw. At a pixel marked 1, a CutBy surface is
      // rejected and an Inside one passes; at 0 it is the reverse.
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      if (f.opening == Opening::CutBy) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
      } else if (f.opening == Opening::Inside) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 1, 0xFF);
      } else {
        glDisable(GL_STENCIL_TEST);
      }
      glEnable(GL_CULL_FACE);
      // Inside surfaces lose their front faces, leaving the far inner walls visible; the fragment
      // shader flips their normals.
      glCullFace(f.opening == Opening::Inside ? GL_FRONT : GL_BACK);
      if (f.transparent) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
      } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      }
    }
    // The view mirrors local Z (see Camera), which turns counter-clockwise faces clockwise on
    // screen; a mirrored instance turns them back.
    glFrontFace(batch->mirrored ? GL_CCW : GL_CW);
    glUniform1i(litLocation, f.lit ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, gpu.TextureFor(batch->texture));

    gpu.DrawInstances(*batch, mesh);
    ++calls;
  }
  // Unbound so that a later element buffer binding cannot alter the last mesh's vertex array.
  glBindVertexArray(0);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  return calls;
}

}  // namespace engine
