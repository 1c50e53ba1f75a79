#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// Screenshots: reads back what was drawn and writes PNG files.
class ScreenCapture {
 public:
  // The current frame buffer at Screen size, top row first, opaque. Needs a current GL context.
  static std::shared_ptr<Texture> ReadPixels();
  // False, with an error in the log, when the file cannot be written.
  static bool WritePng(const Texture& image, const std::string& path);
  // The same, the reason in `error` (one line) instead of the log.
  static bool WritePng(const Texture& image, const std::string& path, std::string& error);
  // Writes the next drawn frame, once it is complete, to `path`. False, with an error in the
  // log, when nothing draws (a headless run without a renderer).
  static bool CaptureScreenshot(const std::string& path);
  // Whether anything draws, so that CaptureScreenshot can succeed.
  static bool Available();
};

}  // namespace engine
