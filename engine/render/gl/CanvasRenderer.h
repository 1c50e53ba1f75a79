#pragma once

#include <string>

#include "engine/render/gl/GlShader.h"

namespace engine {

class CanvasDrawList;
class GpuResources;

// Draws a CanvasDrawList over the frame: alpha-blended, no depth, one call per command.
class CanvasRenderer {
 public:
  CanvasRenderer() = default;
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  bool Init(std::string& error);
  // Returns the number of draw calls.
  int Draw(const CanvasDrawList& list, GpuResources& gpu, int screenWidth, int screenHeight);

 private:
  GlShader shader_;
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
};

}  // namespace engine
