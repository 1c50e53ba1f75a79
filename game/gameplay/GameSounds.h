#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

class BoxBehaviour;
class GameLevel;
class GameLocation;

// Plays the game's sound effects for its events while the player's sound setting is on (1):
// launches, boxes falling in (each quick follow-up a semitone higher), a game-ending box,
// stage and level results, and button presses.
class GameSounds : public engine::Component {
 public:
  std::string launchClip = "launch";
  std::string boxFellClip = "box_fell";
  std::string gameEndingBoxClip = "game_ending_box";
  std::string stageCompleteClip = "stage_complete";
  std::string levelCompleteClip = "level_complete";
  std::string stageFailedClip = "stage_failed";
  std::string buttonClip = "button";
  // Falls closer together than this (game seconds) climb in pitch.
  float quickSuccession = 0.6f;
  int maxRiseSemitones = 12;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void HoleLaunched();
  void BoxFell(GameLocation* const& location, BoxBehaviour* const& box);
  void LocationComplete(GameLocation* const& location);
  void LocationFailed(GameLocation* const& location);
  void LevelComplete(const std::shared_ptr<GameLevel>& level);
  void ButtonClicked();
  void Play(const std::string& clip, float pitch = 1.0f);

  bool joined_ = false;
  int fallStreak_ = 0;
  double lastFall_ = -1e9;
  // A stage that completes its level sounds as the level: settled after the frame's events.
  bool stageCompleted_ = false;
  bool levelCompleted_ = false;
};
