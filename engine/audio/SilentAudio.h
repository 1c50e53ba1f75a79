#pragma once

#include "engine/audio/Audio.h"

namespace engine {

// No output: headless runs, and machines without an audio device.
class SilentAudio final : public Audio {
 public:
  void Play(const std::string&, float, float) override {}
  void SetPaused(bool) override {}
};

}  // namespace engine
