#include "engine/render/gl/CanvasRenderer.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstddef>

#include "engine/render/CanvasDrawList.h"
#include "engine/render/gl/DrawOrigin.h"
#include "engine/render/gl/GpuResources.h"

namespace engine {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 outColor;
void main() {
  outColor = texture(uTexture, vUV) * vColor;
}
)";

}  // namespace

CanvasRenderer::~CanvasRenderer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
}

bool CanvasRenderer::Init(std::string& error) {
  if (!shader_.Build("canvas", kVertex, kFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  using V = CanvasDrawList::Vertex;
  const GLsizei stride = sizeof(V);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, r)));
  glBindVertexArray(0);
  return true;
}

int CanvasRenderer::Draw(const CanvasDrawList& list, GpuResources& gpu, int screenWidth,
                         int screenHeight) {
  if (list.empty() || list.indices().empty()) return 0;
  DrawOrigin::Viewport(0, 0, screenWidth, screenHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  shader_.Use();
  glUniform2f(shader_.Uniform("uScreenSize"), static_cast<float>(screenWidth),
              static_cast<float>(screenHeight));
  glUniform1i(shader_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(list.vertices().size() * sizeof(CanvasDrawList::Vertex)),
               list.vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)),
               list.indices().data(), GL_STREAM_DRAW);

  int calls = 0;
  for (const CanvasDrawList::Command& cmd : list.commands()) {
    if (cmd.indexCount == 0) continue;
    if (cmd.clipped) {
      if (cmd.clip.width <= 0 || cmd.clip.height <= 0) continue;
      glEnable(GL_SCISSOR_TEST);
      int x0 = static_cast<int>(std::floor(cmd.clip.xMin()));
      int y0 = static_cast<int>(std::floor(cmd.clip.yMin()));
      int x1 = static_cast<int>(std::ceil(cmd.clip.xMax()));
      int y1 = static_cast<int>(std::ceil(cmd.clip.yMax()));
      DrawOrigin::Scissor(x0, y0, x1 - x0, y1 - y0);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.TextureFor(cmd.texture));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(cmd.firstIndex) * sizeof(uint32_t)));
    ++calls;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  return calls;
}

}  // namespace engine
