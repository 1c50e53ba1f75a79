#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

// A sound effect's file, content/sounds/<path>.wav: an uncompressed WAV (integer PCM of 8, 16,
// 24 or 32 bits, or 32-bit float; 1 to 8 channels; 8000 to 192000 frames a second), checked
// whole when it loads, so what the validator passes is what the mixer plays.
class Sound : public Object {
 public:
  // Files larger than this are refused unread.
  static constexpr size_t kMaxFileBytes = 64u << 20;

  // Null, with the reason in `error`, when the file is missing, no regular file, too large or
  // not a sound WAV.
  static std::shared_ptr<Sound> Load(const std::string& path, std::string& error);
  // The same for bytes already read.
  static std::shared_ptr<Sound> FromWav(std::string bytes, std::string& error);

  // The whole file, for a decoder that takes WAV files.
  const std::string& wav() const { return wav_; }
  int channels() const { return channels_; }
  int framesPerSecond() const { return rate_; }
  int bitsPerSample() const { return bits_; }
  size_t frames() const { return frames_; }

 private:
  std::string wav_;
  int channels_ = 0;
  int rate_ = 0;
  int bits_ = 0;
  size_t frames_ = 0;
};

}  // namespace engine
