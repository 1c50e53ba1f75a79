/*
 * Turns the finished frame into a PNG file. CaptureScreenshot only queues a path with the current
 * RenderSystem; its Render later calls ReadPixels once and WritePng for each queued path, after
 * the last band is resolved. Encoding happens in memory, so the file is opened only once there are
 * bytes to write.
 */
#include "engine/render/gl/ScreenCapture.h"

#include <GLES3/gl3.h>
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/TextExcerpt.h"
#include "engine/render/gl/RenderSystem.h"

namespace engine {

std::shared_ptr<Texture> ScreenCapture::ReadPixels() {
  const int w = Screen::width(), h = Screen::height();
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> raw(row * static_cast<size_t>(h));
  // Packs rows tightly to match `row`; an alignment of 8, say, would pad a 3-pixel row from 12
  // bytes to 16 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL reads bottom row first; images keep the top row first.
  std::vector<uint8_t> rgba(raw.size());
  for (int y = 0; y < h; ++y)
    std::memcpy(&rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(h - 1 - y) * row],
                row);
  // Blending can leave any alpha in the frame buffer; forcing 255 keeps the picture from being
  // see-through.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return Texture::FromPixels(w, h, std::move(rgba), "Screenshot");
}

bool ScreenCapture::WritePng(const Texture& image, const std::string& path) {
  std::string error;
  if (WritePng(image, path, error)) return true;
  Log::Error(error);
  return false;
}

bool ScreenCapture::WritePng(const Texture& image, const std::string& path, std::string& error) {
  const std::string quoted = "\"" + TextExcerpt::Of(path, 200) + "\"";
  // The encoder reads width * height * 4 bytes unchecked, so the pixel count must match exactly.
  if (image.width() <= 0 || image.height() <= 0 ||
      image.pixels().size() != static_cast<size_t>(image.width()) * image.height() * 4) {
    error = "cannot write the screenshot " + quoted + ": it has no pixels";
    return false;
  }
  std::vector<unsigned char> png;
  // Captures nothing, so it converts to the plain function pointer stb takes; the output vector
  // arrives through `context`, possibly in several pieces.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  if (stbi_write_png_to_func(append, &png, image.width(), image.height(), 4, image.pixels().data(),
                             image.width() * 4) == 0) {
    error = "cannot write the screenshot " + quoted + ": it cannot be encoded";
    return false;
  }
  // Every step is checked: a full disk shows only in a write or in the close.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool ok = file != nullptr;
  if (ok) ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // Closes even after a short write, so the handle is not leaked.
  if (file != nullptr && std::fclose(file) != 0) ok = false;
  if (!ok) {
    error = "cannot write the screenshot " + quoted + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool ScreenCapture::Available() {
  return RenderSystem::current() != nullptr;
}

// True means the request was queued; a later failure to write appears only in the log.
bool ScreenCapture::CaptureScreenshot(const std::string& path) {
  RenderSystem* rs = RenderSystem::current();
  if (rs == nullptr) {
    Log::Error("no screenshot without a renderer: " + path);
    return false;
  }
  rs->RequestCapture(path);
  return true;
}

}  // namespace engine
