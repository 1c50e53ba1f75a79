/*
 * Builds a short, valid WAV in memory and breaks it in one way per case, by patching its header
 * bytes, cutting it short or leaving out its samples. The damaged files and one good file go into
 * a content folder together, and the validator must report each damaged one by path and reason and
 * stay silent about the good one. The good file is then loaded through Resources to check that the
 * sound carries the format and bytes it was built with.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/audio/Sound.h"
#include "engine/content/Resources.h"
#include "engine/scene/ContentValidator.h"
#include "tests/support/ContentTest.h"

namespace {

// Overwrites two bytes in place, low byte first as RIFF stores numbers: 22050 is 0x5622 and
// becomes 22 56. The string must already reach past at + 1, since nothing here grows it.
void Put16(std::string& s, size_t at, uint16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}

void Put32(std::string& s, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A mono 16-bit PCM WAV of `frames` frames at 22050 Hz: RIFF header at 0, fmt at 12 (fields
// from 20), data at 36 (samples from 44).
std::string Wav(uint32_t frames = 100) {
  std::string s(44 + frames * 2, '\0');
  s.replace(0, 4, "RIFF");
  // The RIFF size leaves out its own eight-byte header: 100 frames make 244 bytes, so 236 is
  // written.
  Put32(s, 4, static_cast<uint32_t>(s.size() - 8));
  s.replace(8, 8, "WAVEfmt ");
  Put32(s, 16, 16);
  Put16(s, 20, 1);
  Put16(s, 22, 1);
  Put32(s, 24, 22050);
  // Bytes a second follow from the other fields: 22050 frames of 1 channel and 2 bytes make 44100,
  // and one frame is 2 bytes. Changing one of these without the others gives the wrong_frame_size
  // case.
  Put32(s, 28, 44100);
  Put16(s, 32, 2);
  Put16(s, 34, 16);
  s.replace(36, 4, "data");
  Put32(s, 40, frames * 2);
  return s;
}

// Every call starts from a fresh valid file, so a case differs from a playable sound only by what
// its change does.
std::string With(std::function<void(std::string&)> change) {
  std::string s = Wav();
  change(s);
  return s;
}

}  // namespace

// Sounds are checked as textures are: a file the mixer could not play, or would play as noise,
// is an error of the validator naming it.
TEST_F(ContentTest, MalformedSoundsAreErrorsNamingTheFile) {
  // The name becomes the file name, and says is the beginning of the reason. Two cases look alike
  // but differ: cut_short keeps 60 of 244 bytes under a header that still declares them all, while
  // chunk_past_end keeps the whole file and enlarges only the data chunk's declared size.
  const struct {
    const char* name;
    std::string bytes;
    std::string says;
  } cases[] = {
      {"empty", "", "not a WAV file"},
      {"text", "this is no sound at all", "not a WAV file"},
      {"not_wave", With([](std::string& s) { s.replace(8, 4, "AVI "); }), "not a WAV file"},
      {"cut_short", Wav().substr(0, 60), "cut short"},
      {"chunk_past_end", With([](std::string& s) { Put32(s, 40, 1000000); }),
       "the 'data' chunk runs past the end"},
      {"no_fmt", With([](std::string& s) { s.replace(12, 4, "junk"); }),
       "no fmt chunk before the data chunk"},
      {"no_data", With([](std::string& s) { s.replace(36, 4, "junk"); }), "no data chunk"},
      {"short_fmt", With([](std::string& s) { Put32(s, 16, 8); }),
       "a fmt chunk of 8 bytes, fewer than 16"},
      {"compressed", With([](std::string& s) { Put16(s, 20, 2); }),
       "encoding 2 is not uncompressed PCM"},
      {"no_channels", With([](std::string& s) { Put16(s, 22, 0); }), "0 channels"},
      {"no_rate", With([](std::string& s) { Put32(s, 24, 0); }), "0 frames a second"},
      {"odd_bits", With([](std::string& s) { Put16(s, 34, 12); }), "12 bits a sample"},
      {"wrong_frame_size", With([](std::string& s) { Put16(s, 32, 4); }),
       "a frame size or byte rate"},
      {"no_samples", Wav(0), "no samples"},
  };
  content.Write("build.json", R"({"scenes": ["Start"]})");
  content.Write("scenes/Start.json", R"({"roots": []})");
  content.Write("sounds/fine.wav", Wav());
  for (const auto& c : cases) content.Write(std::string("sounds/") + c.name + ".wav", c.bytes);

  engine::ContentValidator::Report report = engine::ContentValidator::Run(content.path());
  // The exact count means one error for each broken file and none from the build, the scene or the
  // good sound.
  EXPECT_EQ(report.errors.size(), std::size(cases)) << report.errors.ToString();
  for (const auto& c : cases) {
    // The opening parenthesis pins the text to the start of the reason; the closing one is left
    // out, so a case may give only the first words.
    EXPECT_TRUE(report.errors.Contains(std::string("sounds/") + c.name +
                                       ".wav: not a playable sound (" + c.says))
        << c.name << "\n"
        << report.errors.ToString();
  }
  EXPECT_FALSE(report.errors.Contains("sounds/fine.wav")) << report.errors.ToString();

  // What passes is what the mixer is given, with the format it declares.
  engine::Resources::Clear();
  engine::ContentErrors errors;
  // The cast gives null both for a failed load and for an asset of another class, so the assertion
  // below covers both.
  auto sound = std::dynamic_pointer_cast<engine::Sound>(
      engine::Resources::LoadOfKind("fine", typeid(engine::Sound), errors));
  ASSERT_NE(sound, nullptr) << errors.ToString();
  EXPECT_EQ(sound->channels(), 1);
  EXPECT_EQ(sound->framesPerSecond(), 22050);
  EXPECT_EQ(sound->bitsPerSample(), 16);
  EXPECT_EQ(sound->frames(), 100u);
  // The sound keeps the whole file, header included, not just the samples.
  EXPECT_EQ(sound->wav(), Wav());
}
