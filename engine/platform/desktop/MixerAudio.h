#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/audio/Audio.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer on the default audio device. Clips load on first use; a pitch is
// rounded to the nearest semitone and that variant is resampled once and kept.
class MixerAudio final : public Audio {
 public:
  // Null, with the reason in `error`, when no audio device opens.
  static std::unique_ptr<MixerAudio> Open(std::string& error);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void Play(const std::string& name, float pitch, float volume) override;
  void SetPaused(bool paused) override;

 private:
  MixerAudio() = default;
  // The clip at a semitone offset, loaded or resampled on first use; null when it cannot load.
  Mix_Chunk* Chunk(const std::string& name, int semitones);

  std::map<std::pair<std::string, int>, Mix_Chunk*> chunks_;
  std::set<std::string> missing_;
  int channels_ = 2;
  bool paused_ = false;
};

}  // namespace engine
