#pragma once

#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

// Test fake: remembers every clip asked for, in order.
class RecordingAudio final : public Audio {
 public:
  struct Request {
    std::string name;
    float pitch;
    float volume;
  };
  void Play(const std::string& name, float pitch, float volume) override {
    played.push_back({name, pitch, volume});
  }
  void SetPaused(bool p) override { paused = p; }

  std::vector<Request> played;
  bool paused = false;
};

}  // namespace engine
