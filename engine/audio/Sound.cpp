#include "engine/audio/Sound.h"

#include <cstdint>
#include <utility>

#include "engine/core/FileReader.h"

namespace engine {

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

uint32_t Le32(const std::string& b, size_t at) {
  auto u = [&](size_t i) { return uint32_t{static_cast<unsigned char>(b[at + i])}; };
  return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}

uint16_t Le16(const std::string& b, size_t at) {
  auto u = [&](size_t i) { return uint16_t(static_cast<unsigned char>(b[at + i])); };
  return static_cast<uint16_t>(u(0) | u(1) << 8);
}

// A chunk's four-letter id as a message quotes it.
std::string Id(const std::string& b, size_t at) {
  std::string id;
  for (size_t i = 0; i < 4; ++i) {
    auto c = static_cast<unsigned char>(b[at + i]);
    id += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
  }
  return id;
}

struct Format {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint32_t byteRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;
};

bool ReadFormat(const std::string& b, size_t at, uint32_t size, Format& f, std::string& error) {
  if (size < 16) {
    error = "a fmt chunk of " + std::to_string(size) + " bytes, fewer than 16";
    return false;
  }
  f.tag = Le16(b, at);
  f.channels = Le16(b, at + 2);
  f.rate = Le32(b, at + 4);
  f.byteRate = Le32(b, at + 8);
  f.blockAlign = Le16(b, at + 12);
  f.bits = Le16(b, at + 14);
  // The extensible form names the true encoding in the first two bytes of its sub-format.
  if (f.tag == kExtensible) {
    if (size < 40) {
      error = "an extensible fmt chunk of " + std::to_string(size) + " bytes, fewer than 40";
      return false;
    }
    f.tag = Le16(b, at + 24);
  }
  if (f.tag != kPcm && f.tag != kFloat) {
    error = "encoding " + std::to_string(f.tag) + " is not uncompressed PCM";
    return false;
  }
  bool bitsOk =
      f.tag == kPcm ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32) : f.bits == 32;
  if (!bitsOk) {
    error = std::to_string(f.bits) + " bits a sample is not played";
    return false;
  }
  if (f.channels < 1 || f.channels > 8) {
    error = std::to_string(f.channels) + " channels, where 1 to 8 play";
    return false;
  }
  if (f.rate < 8000 || f.rate > 192000) {
    error = std::to_string(f.rate) + " frames a second, where 8000 to 192000 play";
    return false;
  }
  if (f.blockAlign != f.channels * (f.bits / 8) || f.byteRate != f.rate * f.blockAlign) {
    error = "a frame size or byte rate that does not match the channels and sample size";
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<Sound> Sound::Load(const std::string& path, std::string& error) {
  std::string bytes;
  if (!FileReader::ReadAll(path, kMaxFileBytes, bytes, error)) return nullptr;
  auto sound = FromWav(std::move(bytes), error);
  if (sound) sound->SetName(path);
  return sound;
}

std::shared_ptr<Sound> Sound::FromWav(std::string b, std::string& error) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    error = "not a WAV file";
    return nullptr;
  }
  const uint64_t end = uint64_t{Le32(b, 4)} + 8;
  if (end > b.size()) {
    error = "cut short: its header promises " + std::to_string(end) + " bytes, the file has " +
            std::to_string(b.size());
    return nullptr;
  }
  Format format;
  bool haveFormat = false;
  uint64_t dataBytes = 0;
  bool haveData = false;
  for (uint64_t at = 12; at + 8 <= end;) {
    const uint32_t size = Le32(b, static_cast<size_t>(at + 4));
    const uint64_t body = at + 8;
    if (body + size > end) {
      error = "the '" + Id(b, static_cast<size_t>(at)) + "' chunk runs past the end of the file";
      return nullptr;
    }
    if (b.compare(static_cast<size_t>(at), 4, "fmt ") == 0 && !haveFormat) {
      if (!ReadFormat(b, static_cast<size_t>(body), size, format, error)) return nullptr;
      haveFormat = true;
    } else if (b.compare(static_cast<size_t>(at), 4, "data") == 0 && !haveData) {
      if (!haveFormat) {
        error = "no fmt chunk before the data chunk";
        return nullptr;
      }
      dataBytes = size;
      haveData = true;
    }
    // Chunks of an odd size are followed by a pad byte.
    at = body + size + (size & 1u);
  }
  if (!haveFormat) {
    error = "no fmt chunk";
    return nullptr;
  }
  if (!haveData) {
    error = "no data chunk";
    return nullptr;
  }
  const size_t frames = static_cast<size_t>(dataBytes / format.blockAlign);
  if (frames == 0) {
    error = "no samples";
    return nullptr;
  }
  auto sound = std::make_shared<Sound>();
  sound->wav_ = std::move(b);
  sound->channels_ = format.channels;
  sound->rate_ = static_cast<int>(format.rate);
  sound->bits_ = format.bits;
  sound->frames_ = frames;
  return sound;
}

}  // namespace engine
