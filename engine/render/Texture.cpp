#include "engine/render/Texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Larger than GPUs commonly take; the shipped textures are far smaller.
constexpr uint32_t kMaxSide = 8192;

// The size in the header chunk, which a PNG begins with. Read here rather than by the decoder,
// whose probing of other formats would leave a stale failure reason behind.
bool HeaderSize(const std::string& file, uint32_t& width, uint32_t& height) {
  if (file.size() < 24 || file.compare(12, 4, "IHDR") != 0) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(file.data());
  auto be32 = [&](size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 |
           uint32_t{b[at + 3]};
  };
  width = be32(16);
  height = be32(20);
  return true;
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  std::string error;
  auto t = Load(path, error);
  if (!t) Log::Error("texture cannot be read: " + path + " (" + error + ")");
  return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string& error) {
  std::string bytes;
  if (!FileReader::ReadAll(path, kMaxFileBytes, bytes, error)) return nullptr;
  const auto* start = reinterpret_cast<const unsigned char*>(bytes.data());
  // The decoder guesses the format from the bytes and sizes its buffers from the header, so a
  // few hostile bytes could make it allocate gigabytes: only a PNG of a sensible size goes on.
  if (bytes.size() < sizeof kPngSignature ||
      !std::equal(std::begin(kPngSignature), std::end(kPngSignature), start)) {
    error = "not a PNG file";
    return nullptr;
  }
  uint32_t width = 0, height = 0;
  if (HeaderSize(bytes, width, height) && (width > kMaxSide || height > kMaxSide)) {
    error = std::to_string(width) + "x" + std::to_string(height) + " is larger than " +
            std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide);
    return nullptr;
  }
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load_from_memory(start, size, &w, &h, &channels, 4);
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

std::shared_ptr<Texture> Texture::FromAlpha(int width, int height, std::vector<uint8_t> alpha,
                                            const std::string& name) {
  auto t = FromPixels(width, height, std::move(alpha), name);
  t->format_ = Format::Alpha8;
  return t;
}

void Texture::ReleasePixels() {
  if (path_.empty()) return;
  std::vector<uint8_t>().swap(pixels_);
}

bool Texture::ReloadPixels(std::string& error) {
  if (!pixels_.empty()) return true;
  if (path_.empty()) {
    error = "made from pixels, which are gone";
    return false;
  }
  auto again = Load(path_, error);
  if (!again) return false;
  if (again->width_ != width_ || again->height_ != height_) {
    error = "the file now holds an image of another size";
    return false;
  }
  pixels_ = std::move(again->pixels_);
  return true;
}

}  // namespace engine
