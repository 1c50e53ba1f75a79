#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudio.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/GameSounds.h"
#include "support/TestWorld.h"

namespace {

class GameSoundsTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Audio::SetInstance(&audio);
    PlayerInfoPrefs::SoundSetting().SetValue(1);
    engine::GameObject::Create("Sounds")->AddComponent<GameSounds>();
    Frame();  // Start joins the events
  }
  void TearDown() override {
    engine::Audio::SetInstance(nullptr);
    TestWorld::TearDown();
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& r : audio.played) names.push_back(r.name);
    return names;
  }

  BoxBehaviour* Box(bool endsGame) {
    auto* box = engine::GameObject::Create("Box")->AddComponent<BoxBehaviour>();
    box->endsGame = endsGame;
    return box;
  }

  engine::RecordingAudio audio;
};

TEST_F(GameSoundsTest, EachEventHasItsEffectAndALevelsLastStageSoundsAsTheLevel) {
  BoxBehaviour* box = Box(false);
  GameEvents::HoleLaunched.Raise();
  GameEvents::BoxFell.Raise(nullptr, box);
  GameEvents::BoxFell.Raise(nullptr, Box(true));
  GameEvents::LocationFailed.Raise(nullptr);
  Frame();
  GameEvents::LocationComplete.Raise(nullptr);
  Frame();
  GameEvents::LocationComplete.Raise(nullptr);
  GameEvents::LevelComplete.Raise(nullptr);
  Frame();
  engine::Button::AnyClicked.Raise();
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"launch", "box_fell", "game_ending_box", "stage_failed",
                                      "stage_complete", "level_complete", "button"}));
}

TEST_F(GameSoundsTest, FallsInQuickSuccessionRiseInPitchAndAPauseResetsThem) {
  BoxBehaviour* box = Box(false);
  for (int i = 0; i < 3; ++i) {
    GameEvents::BoxFell.Raise(nullptr, box);
    Frames(6);  // 0.1 s apart
  }
  Frames(60);  // a second's pause
  GameEvents::BoxFell.Raise(nullptr, box);
  ASSERT_EQ(audio.played.size(), 4u);
  EXPECT_FLOAT_EQ(audio.played[0].pitch, 1.0f);
  EXPECT_NEAR(audio.played[1].pitch, std::pow(2.0f, 1 / 12.0f), 1e-4f);
  EXPECT_NEAR(audio.played[2].pitch, std::pow(2.0f, 2 / 12.0f), 1e-4f);
  EXPECT_FLOAT_EQ(audio.played[3].pitch, 1.0f);
}

TEST_F(GameSoundsTest, SoundOffPlaysNothingAndTurningItOnTakesEffectAtOnce) {
  PlayerInfoPrefs::SoundSetting().SetValue(0);
  GameEvents::HoleLaunched.Raise();
  GameEvents::BoxFell.Raise(nullptr, Box(false));
  engine::Button::AnyClicked.Raise();
  EXPECT_TRUE(audio.played.empty());
  PlayerInfoPrefs::SoundSetting().SetValue(1);
  GameEvents::HoleLaunched.Raise();
  EXPECT_EQ(Names(), std::vector<std::string>{"launch"});
}

}  // namespace
