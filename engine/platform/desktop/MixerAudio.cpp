#include "engine/platform/desktop/MixerAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/audio/Sound.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kMixChannels = 16;
// Falls in quick succession climb at most an octave and a half.
constexpr int kMaxSemitones = 18;

// A copy of 16-bit interleaved `source` played `rate` times faster, with linear interpolation.
Mix_Chunk* Resampled(const Mix_Chunk& source, int channels, double rate) {
  const auto* in = reinterpret_cast<const int16_t*>(source.abuf);
  const size_t inFrames = source.alen / (sizeof(int16_t) * static_cast<size_t>(channels));
  const size_t outFrames = static_cast<size_t>(static_cast<double>(inFrames) / rate);
  if (inFrames < 2 || outFrames == 0) return nullptr;
  const size_t bytes = outFrames * static_cast<size_t>(channels) * sizeof(int16_t);
  auto* out = static_cast<int16_t*>(SDL_malloc(bytes));
  auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
  if (!out || !chunk) {
    SDL_free(out);
    SDL_free(chunk);
    return nullptr;
  }
  for (size_t f = 0; f < outFrames; ++f) {
    double at = static_cast<double>(f) * rate;
    size_t i = std::min(static_cast<size_t>(at), inFrames - 2);
    double t = at - static_cast<double>(i);
    for (int c = 0; c < channels; ++c) {
      double a = in[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      double b = in[(i + 1) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
          static_cast<int16_t>(a + (b - a) * t);
    }
  }
  // Owned by SDL_mixer from here: Mix_FreeChunk frees both with SDL_free.
  chunk->allocated = 1;
  chunk->abuf = reinterpret_cast<Uint8*>(out);
  chunk->alen = static_cast<Uint32>(bytes);
  chunk->volume = MIX_MAX_VOLUME;
  return chunk;
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // A driver that lists no output device at all would only fail, noisily, to open one.
  if (SDL_GetNumAudioDevices(0) == 0) {
    error = std::string("no audio output device (") + SDL_GetCurrentAudioDriver() + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudio> audio(new MixerAudio());
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  // Pitched variants are resampled as 16-bit samples; any other format plays at one pitch.
  audio->channels_ = format == AUDIO_S16SYS ? std::max(1, channels) : 0;
  Mix_AllocateChannels(kMixChannels);
  return audio;
}

MixerAudio::~MixerAudio() {
  Mix_HaltChannel(-1);
  for (auto& [key, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::Chunk(const std::string& name, int semitones) {
  auto key = std::make_pair(name, semitones);
  auto it = chunks_.find(key);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (semitones == 0) {
    // Read and checked as content is, so a device or a pipe in place of a file is refused.
    ContentErrors errors, problems;
    auto sound =
        std::dynamic_pointer_cast<Sound>(Resources::Load(name, typeid(Sound), errors, problems));
    std::string reason = errors.empty() ? "" : errors.items().front().ToString();
    if (sound) {
      const std::string& wav = sound->wav();
      chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
      if (!chunk) reason = "sounds/" + name + ".wav: " + Mix_GetError();
    }
    if (!chunk && missing_.insert(name).second) Log::Warning("sound cannot load: " + reason);
  } else if (Mix_Chunk* base = Chunk(name, 0)) {
    chunk = Resampled(*base, channels_, std::pow(2.0, semitones / 12.0));
  }
  chunks_.emplace(key, chunk);
  return chunk;
}

void MixerAudio::Play(const std::string& name, float pitch, float volume) {
  if (paused_) return;
  int semitones = 0;
  if (channels_ > 0 && pitch > 0.0f)
    semitones = std::clamp(static_cast<int>(std::lround(12.0 * std::log2(pitch))), -kMaxSemitones,
                           kMaxSemitones);
  Mix_Chunk* chunk = Chunk(name, semitones);
  if (!chunk) return;
  int channel = Mix_PlayChannel(-1, chunk, 0);
  // Every channel busy: the effect is skipped rather than cutting another off.
  if (channel < 0) return;
  Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void MixerAudio::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

}  // namespace engine
