#pragma once

#include "engine/render/CanvasDrawList.h"

namespace engine {

class Canvas;
class Graphic;
class RenderSystem;

// Draws the user interface: every active canvas, lowest sorting order first, and within a
// canvas its graphics in hierarchy order (later ones over earlier ones, as the pointer sees
// them). Images draw their colour or sprite, filled when asked; texts draw in DejaVu Sans at
// their font size scaled by the canvas.
class CanvasPainter {
 public:
  // Registers the painter with the renderer; every frame then draws the canvases.
  static int Install(RenderSystem& renderer);
  static void Paint(CanvasDrawList& list);
  static void PaintGraphic(CanvasDrawList& list, const Graphic& graphic);
  // The canvas's particle systems, over its graphics.
  static void PaintParticles(CanvasDrawList& list, const Canvas& canvas);
};

}  // namespace engine
