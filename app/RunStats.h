#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"

class BoxBehaviour;
class GameLevel;
class GameLocation;

// Counts what happens in a run, from the game's own events.
class RunStats {
 public:
  RunStats();
  ~RunStats();
  RunStats(const RunStats&) = delete;
  RunStats& operator=(const RunStats&) = delete;

  int levelsCompleted = 0;
  int stagesCompleted = 0;
  int stagesFailed = 0;
  // Failed stages that had no launch left when they failed.
  int stagesOutOfLaunches = 0;
  // The stage autoplay gave up on (its template name), empty when none.
  std::string stuckStage;
  // The completed stage that took the most game time, and that time.
  std::string slowestStage;
  double slowestStageSeconds = 0.0;
  // Whether the run played with the launch limit on.
  bool limitedLaunches = false;
  int boxesFallen = 0;
  int launches = 0;
  int frames = 0;
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  int maxDrawCalls = -1;  // -1 when nothing was drawn
  // Regular levels the player had completed when the run began and when it ended.
  int levelAtStart = 0;
  int levelAtEnd = 0;

 private:
  void LevelComplete(const std::shared_ptr<GameLevel>& level);
  void LocationComplete(GameLocation* const& location);
  void LocationFailed(GameLocation* const& location);
  void BoxFell(GameLocation* const& location, BoxBehaviour* const& box);
  void HoleLaunched();
};
