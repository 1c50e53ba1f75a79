#include "app/RunStats.h"

#include "game/core/GameEvents.h"

RunStats::RunStats() {
  GameEvents::LevelComplete.Join<&RunStats::LevelComplete>(this);
  GameEvents::LocationComplete.Join<&RunStats::LocationComplete>(this);
  GameEvents::LocationFailed.Join<&RunStats::LocationFailed>(this);
  GameEvents::BoxFell.Join<&RunStats::BoxFell>(this);
  GameEvents::HoleLaunched.Join<&RunStats::HoleLaunched>(this);
}

RunStats::~RunStats() {
  GameEvents::LevelComplete.Leave<&RunStats::LevelComplete>(this);
  GameEvents::LocationComplete.Leave<&RunStats::LocationComplete>(this);
  GameEvents::LocationFailed.Leave<&RunStats::LocationFailed>(this);
  GameEvents::BoxFell.Leave<&RunStats::BoxFell>(this);
  GameEvents::HoleLaunched.Leave<&RunStats::HoleLaunched>(this);
}

void RunStats::LevelComplete(const std::shared_ptr<GameLevel>&) {
  ++levelsCompleted;
}
void RunStats::LocationComplete(GameLocation* const& location) {
  if (location != nullptr) ++stagesCompleted;
}
void RunStats::LocationFailed(GameLocation* const&) {
  ++stagesFailed;
  if (GameEvents::LaunchesLeft() == 0) ++stagesOutOfLaunches;
}
void RunStats::BoxFell(GameLocation* const&, BoxBehaviour* const&) {
  ++boxesFallen;
}
void RunStats::HoleLaunched() {
  ++launches;
}
