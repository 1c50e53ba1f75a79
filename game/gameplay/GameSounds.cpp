#include "game/gameplay/GameSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/gameplay/BoxBehaviour.h"

void GameSounds::Start() {
  GameEvents::HoleLaunched.Join<&GameSounds::HoleLaunched>(this);
  GameEvents::BoxFell.Join<&GameSounds::BoxFell>(this);
  GameEvents::LocationComplete.Join<&GameSounds::LocationComplete>(this);
  GameEvents::LocationFailed.Join<&GameSounds::LocationFailed>(this);
  GameEvents::LevelComplete.Join<&GameSounds::LevelComplete>(this);
  engine::Button::AnyClicked.Join<&GameSounds::ButtonClicked>(this);
  joined_ = true;
}

void GameSounds::OnDestroy() {
  if (!joined_) return;
  GameEvents::HoleLaunched.Leave<&GameSounds::HoleLaunched>(this);
  GameEvents::BoxFell.Leave<&GameSounds::BoxFell>(this);
  GameEvents::LocationComplete.Leave<&GameSounds::LocationComplete>(this);
  GameEvents::LocationFailed.Leave<&GameSounds::LocationFailed>(this);
  GameEvents::LevelComplete.Leave<&GameSounds::LevelComplete>(this);
  engine::Button::AnyClicked.Leave<&GameSounds::ButtonClicked>(this);
}

void GameSounds::LateUpdate() {
  if (levelCompleted_)
    Play(levelCompleteClip);
  else if (stageCompleted_)
    Play(stageCompleteClip);
  levelCompleted_ = stageCompleted_ = false;
}

void GameSounds::Play(const std::string& clip, float pitch) {
  // Read at every effect, so the toggle takes effect at once.
  if (PlayerInfoPrefs::SoundSetting().Value() != 1) return;
  engine::Audio::Instance().Play(clip, pitch, 1.0f);
}

void GameSounds::HoleLaunched() {
  Play(launchClip);
}

void GameSounds::BoxFell(GameLocation* const& /*location*/, BoxBehaviour* const& box) {
  if (box != nullptr && box->EndsGame()) {
    Play(gameEndingBoxClip);
    return;
  }
  const double now = engine::Time::time;
  fallStreak_ = now - lastFall_ < quickSuccession ? fallStreak_ + 1 : 0;
  lastFall_ = now;
  int rise = std::min(fallStreak_, std::max(0, maxRiseSemitones));
  Play(boxFellClip, std::pow(2.0f, static_cast<float>(rise) / 12.0f));
}

void GameSounds::LocationComplete(GameLocation* const& /*location*/) {
  stageCompleted_ = true;
}

void GameSounds::LevelComplete(const std::shared_ptr<GameLevel>& /*level*/) {
  levelCompleted_ = true;
}

void GameSounds::LocationFailed(GameLocation* const& /*location*/) {
  Play(stageFailedClip);
}

void GameSounds::ButtonClicked() {
  Play(buttonClip);
}

ENGINE_REGISTER_TYPE_WITH(GameSounds, "GameSounds", [](engine::TypeBuilder<GameSounds>& t) {
  t.Field("launchClip", &GameSounds::launchClip)
      .Field("boxFellClip", &GameSounds::boxFellClip)
      .Field("gameEndingBoxClip", &GameSounds::gameEndingBoxClip)
      .Field("stageCompleteClip", &GameSounds::stageCompleteClip)
      .Field("levelCompleteClip", &GameSounds::levelCompleteClip)
      .Field("stageFailedClip", &GameSounds::stageFailedClip)
      .Field("buttonClip", &GameSounds::buttonClip)
      .Field("quickSuccession", &GameSounds::quickSuccession)
      .Field("maxRiseSemitones", &GameSounds::maxRiseSemitones);
});
