#pragma once

#include <string>

#include "engine/core/Component.h"

// On every press of the primary pointer, buttons included, writes the screen to
// Splash<width>x<height>.png in the data directory; a later press at that size overwrites it.
class TakeScreenshot : public engine::Component {
 public:
  void Update() override;

  // The file a capture at the current screen size goes to; empty without a data directory.
  static std::string FilePath();

 private:
  bool warned_ = false;
};
