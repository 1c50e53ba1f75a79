#include "engine/ui/CanvasPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SafeArea.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/ParticleRenderer.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

ImageFill FillOf(const Image& image) {
  ImageFill fill;
  if (image.type != Image::Type::Filled) return fill;
  fill.amount = image.fillAmount();
  fill.origin = image.fillOrigin;
  fill.clockwise = image.fillClockwise;
  switch (image.fillMethod) {
    case Image::FillMethod::Horizontal:
      fill.method = ImageFill::Method::Horizontal;
      break;
    case Image::FillMethod::Radial360:
      fill.method = ImageFill::Method::Radial360;
      break;
    case Image::FillMethod::Vertical:
      // Not drawn partly: shown whole unless empty (PaintImage skips an empty fill).
      break;
  }
  return fill;
}

// The largest rectangle of the sprite's proportions centred in `rect`.
Rect FitAspect(Rect rect, const Sprite& sprite) {
  Rect s = sprite.rect();
  if (s.width <= 0 || s.height <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  float aspect = s.width / s.height;
  Rect out = rect;
  if (rect.width / rect.height > aspect) {
    out.width = rect.height * aspect;
    out.x = rect.x + (rect.width - out.width) * 0.5f;
  } else {
    out.height = rect.width / aspect;
    out.y = rect.y + (rect.height - out.height) * 0.5f;
  }
  return out;
}

void PaintImage(CanvasDrawList& list, const Image& image, Rect rect, Color color) {
  if (image.type == Image::Type::Filled && image.fillAmount() <= 0.0f) return;
  ImageFill fill = FillOf(image);
  if (image.sprite && image.sprite->texture()) {
    const Sprite& sprite = *image.sprite;
    if (image.preserveAspect) rect = FitAspect(rect, sprite);
    if (image.type == Image::Type::Simple && sprite.border().any()) {
      // The border as the sprite would show it scaled whole to the rectangle's shorter side:
      // corners look the same on a pill as on a square.
      Rect s = sprite.rect();
      float scale = s.width > 0 && s.height > 0
                        ? std::min(rect.width / s.width, rect.height / s.height)
                        : 1.0f;
      list.DrawSlicedSprite(rect, color, sprite, scale);
    } else {
      list.DrawSprite(rect, color, sprite, fill);
    }
  } else if (fill.method == ImageFill::Method::None) {
    list.DrawRect(rect, color);
  } else {
    list.DrawRect(rect, color, nullptr, {0, 0, 1, 1}, fill);
  }
}

void PaintText(CanvasDrawList& list, const Text& text, Rect rect, Color color) {
  if (text.text.empty() || text.fontSize <= 0) return;
  static std::shared_ptr<Font> font = Font::Default();
  if (!font) return;
  float scale = text.transform()->lossyScale().x;
  float size = static_cast<float>(text.fontSize) * scale;
  if (size < 1.0f) return;
  float rim = text.outlineWidth * scale;
  if (rim > 0.0f && text.outlineColor.a > 0.0f) {
    // Copies of the label shifted round a circle; sixteen keep a wide rim free of notches.
    constexpr int kCopies = 16;
    Color outline = text.outlineColor;
    outline.a *= text.color.a > 0.0f ? color.a / text.color.a : 0.0f;
    for (int i = 0; i < kCopies; ++i) {
      float angle = 6.2831853f * static_cast<float>(i) / kCopies;
      Rect shifted = rect;
      shifted.x += rim * std::cos(angle);
      shifted.y += rim * std::sin(angle);
      list.DrawText(*font, text.text, shifted, size, outline, text.alignment);
    }
  }
  list.DrawText(*font, text.text, rect, size, color, text.alignment);
}

}  // namespace

int CanvasPainter::Install(RenderSystem& renderer) {
  return renderer.AddCanvasPainter(0, [](CanvasDrawList& list) { Paint(list); });
}

void CanvasPainter::Paint(CanvasDrawList& list) {
  // Kept between frames so painting allocates nothing; painting never nests.
  static std::vector<Canvas*> canvases;
  static std::vector<Graphic*> graphics;
  Canvas::ActiveCanvases(canvases);
  // What slides in from off screen stays off the bars beside a narrower view.
  list.PushClip(SafeArea::ViewArea());
  // Topmost first there; drawn bottom first here.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    (*it)->gameObject()->GetComponentsInChildren(graphics);
    for (Graphic* g : graphics)
      if (g->isActiveAndEnabled()) PaintGraphic(list, *g);
    PaintParticles(list, **it);
  }
  list.PopClip();
}

void CanvasPainter::PaintParticles(CanvasDrawList& list, const Canvas& canvas) {
  for (const ParticleSystem* ps : ParticleSystem::all()) {
    if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
    if (ps->gameObject()->GetComponentInParent<Canvas>() != &canvas) continue;
    const std::shared_ptr<Texture>& texture =
        ps->texture ? ps->texture : ParticleRenderer::DefaultTexture();
    // One texture per system: its particles share one draw call.
    for (const ParticleSystem::Particle& p : ps->particles()) {
      Vector3 c = ps->WorldPosition(p);
      float half = ps->WorldSize(p) * 0.5f;
      list.DrawRect(Rect{c.x - half, c.y - half, 2 * half, 2 * half}, ps->CurrentColor(p), texture);
    }
  }
}

namespace {
// Particle systems under a canvas are drawn here, in screen pixels, not in the 3D scene.
bool UnderCanvas(const GameObject& go) {
  return go.GetComponentInParent<Canvas>() != nullptr;
}
const bool canvasTestInstalled = (ParticleSystem::canvasTest = &UnderCanvas, true);
}  // namespace

void CanvasPainter::PaintGraphic(CanvasDrawList& list, const Graphic& graphic) {
  const RectTransform* rt = graphic.rectTransform();
  if (rt == nullptr) return;
  Color color = graphic.DrawColor();
  if (color.a <= 0.0f) return;
  Rect rect = rt->worldRect();
  if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
    PaintImage(list, *image, rect, color);
  } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
    PaintText(list, *text, rect, color);
  }
}

}  // namespace engine
