#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
  Rect r;
  if (texture)
    r = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return Create(std::move(texture), r);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot) {
  auto s = std::make_shared<Sprite>();
  if (texture) s->SetName(texture->name());
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  return s;
}

bool Sprite::SetBorder(const Border& b) {
  const bool fits = b.left >= 0 && b.bottom >= 0 && b.right >= 0 && b.top >= 0 &&
                    b.left + b.right <= rect_.width && b.bottom + b.top <= rect_.height;
  border_ = fits ? b : Border{};
  return fits;
}

}  // namespace engine
