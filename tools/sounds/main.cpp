// quillmoor-make-sounds OUT_DIR: synthesises the game's sound effects as WAV files
// (OUT_DIR/<name>.wav, 16-bit mono) from the short recipes below. Pure arithmetic with a fixed
// noise seed, so every run writes the same files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Triangle, Square, Noise };

// One tone: starts at `start` seconds, glides from `from` to `to` Hz over `length`, rises in
// `attack` and fades out exponentially at `decay` (per second).
struct Voice {
  double start, length;
  Wave wave;
  double from, to;
  double volume;
  double attack = 0.005;
  double decay = 6.0;
};

struct Recipe {
  const char* name;
  double length;
  std::vector<Voice> voices;
};

double Note(int semitonesFromA4) {
  return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

std::vector<Recipe> Recipes() {
  const double C5 = Note(3), E5 = Note(7), G5 = Note(10), C6 = Note(15), E6 = Note(19);
  const double G4 = Note(-2), E4 = Note(-5), C4 = Note(-9);
  return {
      // A soft whoosh falling in pitch as the hole flies off.
      {"launch",
       0.32,
       {{0, 0.3, Wave::Noise, 0, 0, 0.25, 0.03, 9}, {0, 0.3, Wave::Sine, 520, 160, 0.5, 0.01, 7}}},
      // A short rising pop.
      {"box_fell",
       0.16,
       {{0, 0.14, Wave::Sine, 420, 880, 0.7, 0.003, 22},
        {0, 0.02, Wave::Noise, 0, 0, 0.2, 0.001, 60}}},
      // A low buzz going down: the box that ends the stage.
      {"game_ending_box",
       0.6,
       {{0, 0.55, Wave::Square, 220, 70, 0.35, 0.01, 4},
        {0, 0.55, Wave::Sine, 110, 55, 0.5, 0.01, 3}}},
      // Two bright notes.
      {"stage_complete",
       0.45,
       {{0, 0.2, Wave::Triangle, C6, C6, 0.55},
        {0.12, 0.3, Wave::Triangle, E6, E6, 0.55, 0.005, 7}}},
      // A rising arpeggio with a held last note.
      {"level_complete",
       1.0,
       {{0, 0.2, Wave::Triangle, C5, C5, 0.5},
        {0.12, 0.2, Wave::Triangle, E5, E5, 0.5},
        {0.24, 0.2, Wave::Triangle, G5, G5, 0.5},
        {0.36, 0.6, Wave::Triangle, C6, C6, 0.6, 0.005, 3.5},
        {0.36, 0.6, Wave::Sine, C5, C5, 0.3, 0.005, 3.5}}},
      // Three falling notes.
      {"stage_failed",
       0.9,
       {{0, 0.25, Wave::Triangle, G4, G4, 0.55, 0.005, 5},
        {0.2, 0.25, Wave::Triangle, E4, E4, 0.55, 0.005, 5},
        {0.4, 0.45, Wave::Triangle, C4, C4 * 0.94, 0.6, 0.005, 3.5}}},
      // A tick.
      {"button", 0.06, {{0, 0.05, Wave::Sine, 1400, 1100, 0.45, 0.001, 70}}},
  };
}

double Sample(Wave wave, double phase, uint32_t& noise) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(2.0 * kPi * phase);
    case Wave::Triangle:
      return 4.0 * std::fabs(phase - std::floor(phase + 0.5)) - 1.0;
    case Wave::Square:
      return phase - std::floor(phase) < 0.5 ? 0.6 : -0.6;
    case Wave::Noise:
      noise = noise * 1664525u + 1013904223u;
      return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
  }
  return 0.0;
}

std::vector<int16_t> Render(const Recipe& r) {
  std::vector<double> mix(static_cast<size_t>(r.length * kRate), 0.0);
  uint32_t noise = 12345u;
  for (const Voice& v : r.voices) {
    double phase = 0.0;
    size_t first = static_cast<size_t>(v.start * kRate);
    size_t count = static_cast<size_t>(v.length * kRate);
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      double f = v.from + (v.to - v.from) * (t / v.length);
      phase += f / kRate;
      double envelope = std::min(1.0, t / v.attack) * std::exp(-v.decay * t);
      // The last few milliseconds fade to zero so no voice ends in a click.
      double tail = std::min(1.0, (v.length - t) / 0.004);
      mix[first + i] += Sample(v.wave, phase, noise) * v.volume * envelope * tail;
    }
  }
  std::vector<int16_t> out(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::tanh(mix[i]) * 30000.0));
  return out;
}

void Put32(std::FILE* f, uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}

void Put16(std::FILE* f, uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  Put32(f, 36 + data);
  std::fwrite("WAVEfmt ", 1, 8, f);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, 1);  // mono
  Put32(f, kRate);
  Put32(f, kRate * 2);
  Put16(f, 2);
  Put16(f, 16);
  std::fwrite("data", 1, 4, f);
  Put32(f, data);
  for (int16_t s : samples) Put16(f, static_cast<uint16_t>(s));
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quillmoor-make-sounds OUT_DIR\n");
    return 2;
  }
  std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  for (const Recipe& r : Recipes()) {
    std::string path = (out / (std::string(r.name) + ".wav")).string();
    if (!WriteWav(path, Render(r))) {
      std::fprintf(stderr, "quillmoor-make-sounds: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
