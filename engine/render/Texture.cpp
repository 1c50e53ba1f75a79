#include "engine/render/Texture.h"

#include <stb/stb_image.h>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  std::string error;
  auto t = Load(path, error);
  if (!t) Log::Error("texture cannot be read: " + path + " (" + error + ")");
  return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string& error) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (data == nullptr) {
    // Some decoder failures (a reserved deflate block type) set no reason.
    const char* reason = stbi_failure_reason();
    error = reason ? reason : "corrupt image data";
    return nullptr;
  }
  std::vector<uint8_t> rgba(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  auto t = FromPixels(w, h, std::move(rgba), path);
  t->path_ = path;
  return t;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba,
                                             const std::string& name) {
  auto t = std::make_shared<Texture>();
  t->SetName(name);
  t->width_ = width;
  t->height_ = height;
  t->pixels_ = std::move(rgba);
  return t;
}

}  // namespace engine
