#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/FrameSystem.h"
#include "engine/render/BatchBuilder.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Camera;
class CanvasRenderer;
class GpuResources;
class MeshBatchRenderer;
class MultisampleTarget;
class ParticleRenderer;

// The OpenGL renderer, run in the Render phase: every active camera in depth order with its
// instanced batches, then the canvas layer on top, then any screenshot asked for. Needs a
// current GL ES 3.0 or GL 3.3 core context for its whole life; headless runs have none.
class RenderSystem : public FrameSystem {
 public:
  using CanvasPainter = std::function<void(CanvasDrawList&)>;

  // Null, with the reason in `error`, when the shaders do not build.
  static std::unique_ptr<RenderSystem> Create(std::string& error);
  ~RenderSystem() override;

  // The live renderer, or null.
  static RenderSystem* current();

  void Render() override;
  void EndFrame() override;

  const RenderStats& lastFrameStats() const { return stats_; }
  // Samples per pixel of the last frame drawn (0: single-sampled).
  int samples() const;

  // Draws made here during a frame go on top of the scene in that frame's Render.
  CanvasDrawList& canvas() { return canvas_; }
  // Painters add their draws after those, in increasing order (ties in the order added):
  // canvases, then overlays above them. Returns a key for RemoveCanvasPainter.
  int AddCanvasPainter(int order, CanvasPainter painter);
  void RemoveCanvasPainter(int key);

  // Writes the next drawn frame to a PNG file once it is complete.
  void RequestCapture(const std::string& path);

 private:
  RenderSystem();
  struct Painter {
    int key;
    int order;
    CanvasPainter paint;
  };

  std::unique_ptr<MeshBatchRenderer> meshes_;
  std::unique_ptr<ParticleRenderer> particles_;
  std::unique_ptr<CanvasRenderer> canvasRenderer_;
  std::unique_ptr<GpuResources> gpu_;
  std::unique_ptr<MultisampleTarget> multisample_;
  BatchBuilder builder_;
  CanvasDrawList canvas_;
  std::vector<Painter> painters_;
  std::vector<Painter> paintersThisFrame_;
  std::vector<Camera*> cameras_;
  int nextPainterKey_ = 1;
  std::vector<std::string> captures_;
  RenderStats stats_;
};

}  // namespace engine
