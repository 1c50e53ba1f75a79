#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a texture (pixels), drawn by UI images. A border marks the edges that must not
// stretch (rounded corners): images draw such a sprite nine-sliced.
class Sprite : public Object {
 public:
  // Pixels in from each edge of the sprite's rectangle.
  struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
  };

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                        Vector2 pivot = {0.5f, 0.5f});

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  const Border& border() const { return border_; }
  // False, keeping the sprite unsliced, for a border that is negative or wider than the sprite.
  bool SetBorder(const Border& border);

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  Border border_;
};

}  // namespace engine
