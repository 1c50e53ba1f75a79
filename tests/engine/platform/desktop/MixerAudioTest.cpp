#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/desktop/MixerAudio.h"
#include "game/gameplay/GameSounds.h"

using namespace engine;

// Through SDL's dummy audio driver, which needs no sound card: every clip the game asks for
// loads from content, at its own pitch and at the raised ones.
TEST(MixerAudioTest, EveryGameClipLoadsFromContentAtEveryPitch) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto audio = MixerAudio::Open(error);
  ASSERT_NE(audio, nullptr) << error;
  Resources::SetContentRoot(QUILLMOOR_SOURCE_DIR "/content");
  std::vector<std::string> problems;
  int sink = Log::AddSink([&](const LogEntry& e) {
    if (e.level != LogLevel::Info) problems.push_back(e.message);
  });
  GameSounds clips;
  for (const std::string* clip :
       {&clips.launchClip, &clips.boxFellClip, &clips.gameEndingBoxClip, &clips.stageCompleteClip,
        &clips.levelCompleteClip, &clips.stageFailedClip, &clips.buttonClip})
    for (float pitch : {1.0f, 1.06f, 2.0f, 8.0f}) audio->Play(*clip, pitch, 0.0f);
  audio->Play("no_such_clip", 1.0f, 1.0f);
  audio->Play("no_such_clip", 1.0f, 1.0f);
  Log::RemoveSink(sink);
  audio.reset();
  unsetenv("SDL_AUDIODRIVER");
  Resources::Clear();
  ASSERT_EQ(problems.size(), 1u) << "one warning, for the missing clip only: " << problems.front();
  EXPECT_NE(problems[0].find("no_such_clip"), std::string::npos);
}
