#include "engine/render/gl/DrawOrigin.h"

#include <GLES3/gl3.h>

namespace engine {

void DrawOrigin::Viewport(int x, int y, int width, int height) {
  glViewport(x, y - row_, width, height);
}

void DrawOrigin::Scissor(int x, int y, int width, int height) {
  glScissor(x, y - row_, width, height);
}

}  // namespace engine
