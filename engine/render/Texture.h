#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// An RGBA8 image, from a PNG file or from pixels, or a white one whose pixels hold coverage
// alone (a byte a pixel, for glyphs). The renderer uploads it on first use.
class Texture : public Object {
 public:
  enum class Format { Rgba8, Alpha8 };

  // Files larger than this are refused unread.
  static constexpr size_t kMaxFileBytes = 64u << 20;

  // Loads a PNG of at most 8192 pixels a side. Null, with an error in the log, when the file
  // is missing, no regular file, not a PNG, too large or damaged.
  static std::shared_ptr<Texture> Load(const std::string& path);
  // The same without logging: null with the reason in `error`.
  static std::shared_ptr<Texture> Load(const std::string& path, std::string& error);
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba,
                                             const std::string& name = "Texture");
  // White with the given coverage: samples as (1, 1, 1, alpha) at a quarter of the memory.
  static std::shared_ptr<Texture> FromAlpha(int width, int height, std::vector<uint8_t> alpha,
                                            const std::string& name = "Texture");

  int width() const { return width_; }
  int height() const { return height_; }
  Format format() const { return format_; }
  int bytesPerPixel() const { return format_ == Format::Alpha8 ? 1 : 4; }
  // Row after row from the top, bytesPerPixel() bytes a pixel.
  // Empty after ReleasePixels until ReloadPixels.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  const std::string& path() const { return path_; }

  // A texture read from a file lets its pixels go once they are on the GPU, where they are
  // drawn from, and reads them again should another GL context need them. Textures made from
  // pixels keep theirs.
  void ReleasePixels();
  // False, with the reason in `error`, when the file no longer reads as the same image.
  bool ReloadPixels(std::string& error);

  // Sampling, read when the renderer uploads the texture. Atlases turn mipmaps off so that
  // neighbouring glyphs or sprites do not bleed into each other.
  enum class Wrap { Repeat, Clamp };
  Wrap wrap = Wrap::Repeat;
  bool mipmaps = true;

  unsigned gpuHandle = 0;  // owned by the renderer

 private:
  int width_ = 0;
  int height_ = 0;
  Format format_ = Format::Rgba8;
  std::vector<uint8_t> pixels_;
  std::string path_;
};

}  // namespace engine
