#include "engine/audio/Audio.h"

#include "engine/audio/SilentAudio.h"

namespace engine {

namespace {
Audio* g_installed = nullptr;
}  // namespace

Audio& Audio::Instance() {
  if (g_installed) return *g_installed;
  static SilentAudio silent;
  return silent;
}

void Audio::SetInstance(Audio* audio) {
  g_installed = audio;
}

}  // namespace engine
