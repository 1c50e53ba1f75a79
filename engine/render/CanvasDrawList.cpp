#include "engine/render/CanvasDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void CanvasDrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clips_.clear();
}

void CanvasDrawList::PushClip(Rect rect) {
  clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
}

void CanvasDrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void CanvasDrawList::Use(const std::shared_ptr<Texture>& texture) {
  bool clipped = !clips_.empty();
  Rect clip = clipped ? clips_.back() : Rect{};
  if (!commands_.empty()) {
    const Command& last = commands_.back();
    if (last.texture == texture && last.clipped == clipped && (!clipped || last.clip == clip))
      return;
  }
  Command c;
  c.texture = texture;
  c.clipped = clipped;
  c.clip = clip;
  c.firstIndex = static_cast<uint32_t>(indices_.size());
  commands_.push_back(std::move(c));
}

uint32_t CanvasDrawList::AddVertex(float x, float y, float u, float v, Color c) {
  vertices_.push_back({x, y, u, v, c.r, c.g, c.b, c.a});
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void CanvasDrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices_.insert(indices_.end(), {a, b, c});
  commands_.back().indexCount += 3;
}

void CanvasDrawList::AddQuad(float x0, float y0, float x1, float y1, float s0, float t0, float s1,
                             float t1, Color c) {
  // (x0, y0) is the bottom-left corner; t0 samples the bottom edge.
  uint32_t a = AddVertex(x0, y0, s0, t0, c);
  uint32_t b = AddVertex(x1, y0, s1, t0, c);
  uint32_t d = AddVertex(x1, y1, s1, t1, c);
  uint32_t e = AddVertex(x0, y1, s0, t1, c);
  AddTriangle(a, b, d);
  AddTriangle(a, d, e);
}

void CanvasDrawList::DrawRect(Rect rect, Color color) {
  DrawRect(rect, color, nullptr);
}

void CanvasDrawList::DrawRect(Rect rect, Color color, const std::shared_ptr<Texture>& texture,
                              Rect uv, const ImageFill& fill) {
  if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
  float amount = Mathf::Clamp01(fill.amount);
  if (fill.method != ImageFill::Method::None && amount <= 0) return;
  Use(texture);
  if (fill.method == ImageFill::Method::Radial360 && amount < 1) {
    AddRadial(rect, uv, color, fill);
    return;
  }
  float x0 = rect.xMin(), x1 = rect.xMax();
  float u0 = uv.xMin(), u1 = uv.xMax();
  if (fill.method == ImageFill::Method::Horizontal && amount < 1) {
    if (fill.origin == 1) {
      x0 = x1 - rect.width * amount;
      u0 = u1 - uv.width * amount;
    } else {
      x1 = x0 + rect.width * amount;
      u1 = u0 + uv.width * amount;
    }
  }
  // Flip v: images are uploaded top row first.
  AddQuad(x0, rect.yMin(), x1, rect.yMax(), u0, 1.0f - uv.yMin(), u1, 1.0f - uv.yMax(), color);
}

void CanvasDrawList::AddRadial(Rect rect, Rect uv, Color color, const ImageFill& fill) {
  // Angles are measured in the rectangle's own unit square, so a quarter fill shows exactly a
  // quarter of the image whatever its aspect ratio.
  const float startAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  float start = startAngles[std::clamp(fill.origin, 0, 3)];
  float sweep = 360.0f * Mathf::Clamp01(fill.amount) * (fill.clockwise ? -1.0f : 1.0f);
  Vector2 c = rect.center();
  float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
  auto vertexAt = [&](float deg) {
    float a = deg * Mathf::Deg2Rad;
    float dx = std::cos(a), dy = std::sin(a);
    float t = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
    float nx = dx * t, ny = dy * t;  // on the unit square's edge, -1..1
    float u = uv.x + (nx * 0.5f + 0.5f) * uv.width;
    float v = uv.y + (ny * 0.5f + 0.5f) * uv.height;
    return AddVertex(c.x + nx * hw, c.y + ny * hh, u, 1.0f - v, color);
  };
  uint32_t centre =
      AddVertex(c.x, c.y, uv.x + uv.width * 0.5f, 1.0f - (uv.y + uv.height * 0.5f), color);
  // Break the sweep at the square's corners so every triangle lies along one edge.
  std::vector<float> angles{start};
  float end = start + sweep;
  // Corners at 45 + 90k degrees strictly inside the sweep, in sweep order.
  float lo = std::min(start, end), hi = std::max(start, end);
  std::vector<float> corners;
  for (float k = std::ceil((lo - 45.0f) / 90.0f); 45.0f + 90.0f * k < hi; k += 1.0f) {
    float a = 45.0f + 90.0f * k;
    if (a > lo) corners.push_back(a);
  }
  if (sweep < 0) std::reverse(corners.begin(), corners.end());
  angles.insert(angles.end(), corners.begin(), corners.end());
  angles.push_back(end);
  uint32_t prev = vertexAt(angles[0]);
  for (size_t i = 1; i < angles.size(); ++i) {
    uint32_t next = vertexAt(angles[i]);
    AddTriangle(centre, prev, next);
    prev = next;
  }
}

void CanvasDrawList::DrawSprite(Rect rect, Color color, const Sprite& sprite,
                                const ImageFill& fill) {
  const auto& tex = sprite.texture();
  Rect uv{0, 0, 1, 1};
  if (tex && tex->width() > 0 && tex->height() > 0) {
    float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
    Rect r = sprite.rect();
    uv = {r.x / w, r.y / h, r.width / w, r.height / h};
  }
  DrawRect(rect, color, tex, uv, fill);
}

void CanvasDrawList::DrawSlicedSprite(Rect rect, Color color, const Sprite& sprite,
                                      float borderScale) {
  const auto& tex = sprite.texture();
  const Sprite::Border& b = sprite.border();
  if (!tex || tex->width() <= 0 || tex->height() <= 0 || !b.any()) {
    DrawSprite(rect, color, sprite);
    return;
  }
  if (rect.width <= 0 || rect.height <= 0) return;
  // One scale for both axes keeps round corners round.
  float s = std::max(0.0f, borderScale);
  if (b.left + b.right > 0) s = std::min(s, rect.width / (b.left + b.right));
  if (b.bottom + b.top > 0) s = std::min(s, rect.height / (b.bottom + b.top));
  const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
  const Rect r = sprite.rect();
  const float xs[4] = {rect.xMin(), rect.xMin() + b.left * s, rect.xMax() - b.right * s,
                       rect.xMax()};
  const float ys[4] = {rect.yMin(), rect.yMin() + b.bottom * s, rect.yMax() - b.top * s,
                       rect.yMax()};
  const float us[4] = {r.xMin() / w, (r.xMin() + b.left) / w, (r.xMax() - b.right) / w,
                       r.xMax() / w};
  const float vs[4] = {r.yMin() / h, (r.yMin() + b.bottom) / h, (r.yMax() - b.top) / h,
                       r.yMax() / h};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      DrawRect({xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]}, color, tex,
               {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]});
}

void CanvasDrawList::DrawText(const Font& font, std::string_view utf8, Rect rect, float size,
                              Color color, TextAnchor anchor, bool wrap, float lineSpacing) {
  if (size <= 0 || color.a <= 0 || utf8.empty()) return;
  TextLayout& layout = layout_;
  layout.Layout(font, utf8, size, wrap ? rect.width : 0.0f, lineSpacing);
  auto atlas = font.AtlasFor(size, layout.codepoints());
  if (!atlas) return;
  const float scale = size / static_cast<float>(atlas->pixelSize());
  const int a = static_cast<int>(anchor);
  const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower

  float blockHeight = layout.size().y;
  float top = row == 0   ? rect.yMax()
              : row == 1 ? rect.center().y + blockHeight * 0.5f
                         : rect.yMin() + blockHeight;
  float baseline = top - font.Ascent(size);
  // Whole pixels keep glyphs drawn at their baked size crisp.
  const bool snap = std::fabs(scale - 1.0f) < 1e-3f;

  Use(atlas->texture());
  const auto& text = layout.codepoints();
  for (const TextLayout::Line& line : layout.lines()) {
    float x = column == 0   ? rect.xMin()
              : column == 1 ? rect.center().x - line.width * 0.5f
                            : rect.xMax() - line.width;
    float y = baseline;
    if (snap) {
      x = std::round(x);
      y = std::round(y);
    }
    for (size_t i = line.begin; i < line.end; ++i) {
      char32_t cp = text[i];
      const FontAtlas::Glyph* g = atlas->Find(cp);
      if (!g) g = atlas->Find(U'?');
      if (g && cp != U' ')
        AddQuad(x + g->x0 * scale, y - g->y1 * scale, x + g->x1 * scale, y - g->y0 * scale, g->s0,
                g->t1, g->s1, g->t0, color);
      x += font.Advance(cp, size);
      if (i + 1 < line.end) x += font.Kerning(cp, text[i + 1], size);
    }
    baseline -= layout.lineHeight();
  }
}

}  // namespace engine
