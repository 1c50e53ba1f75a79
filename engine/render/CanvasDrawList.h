#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace engine {

class Font;
class Sprite;

// How much of an image is shown, as UI fill bars and radial timers use it.
struct ImageFill {
  enum class Method { None, Horizontal, Radial360 };
  Method method = Method::None;
  float amount = 1.0f;  // 0..1
  // Horizontal: 0 grows from the left edge, 1 from the right. Radial: where the sweep starts,
  // 0 bottom, 1 right, 2 top, 3 left.
  int origin = 0;
  bool clockwise = true;  // radial only
};

// Immediate-mode 2D drawing on top of the frame: coloured and textured rectangles, filled
// images and text. Coordinates are screen pixels with the origin at the bottom-left, y up.
// Texture coordinates have v = 0 at the bottom of the image. Consecutive draws with the same
// texture and clip share one draw call.
class CanvasDrawList {
 public:
  struct Vertex {
    float x, y, u, v;  // v as GL samples it: 0 at the image's top row
    float r, g, b, a;
  };
  struct Command {
    std::shared_ptr<Texture> texture;  // null: plain colour
    bool clipped = false;
    Rect clip;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };

  void DrawRect(Rect rect, Color color);
  void DrawRect(Rect rect, Color color, const std::shared_ptr<Texture>& texture,
                Rect uv = {0, 0, 1, 1}, const ImageFill& fill = {});
  // The sprite's pixel rectangle (origin at the texture's bottom-left) stretched over `rect`.
  void DrawSprite(Rect rect, Color color, const Sprite& sprite, const ImageFill& fill = {});
  // The sprite nine-sliced over `rect`: its border drawn at `borderScale` screen pixels per
  // sprite pixel (less where the rectangle is too small for it), corners unstretched, edges
  // stretched along their length and the middle both ways.
  void DrawSlicedSprite(Rect rect, Color color, const Sprite& sprite, float borderScale);
  void DrawText(const Font& font, std::string_view utf8, Rect rect, float size, Color color,
                TextAnchor anchor = TextAnchor::UpperLeft, bool wrap = true,
                float lineSpacing = 1.0f);

  // Later draws show only inside `rect` (and inside any enclosing clip) until PopClip.
  void PushClip(Rect rect);
  void PopClip();

  void Clear();
  bool empty() const { return commands_.empty(); }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<Command>& commands() const { return commands_; }

 private:
  // Starts or extends the command for this texture and the current clip.
  void Use(const std::shared_ptr<Texture>& texture);
  uint32_t AddVertex(float x, float y, float u, float v, Color c);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  void AddQuad(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1,
               Color c);
  void AddRadial(Rect rect, Rect uv, Color color, const ImageFill& fill);

  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Command> commands_;
  std::vector<Rect> clips_;
  TextLayout layout_;  // reused by every text drawn
};

}  // namespace engine
