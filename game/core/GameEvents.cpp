#include "game/core/GameEvents.h"

#include "engine/core/StaticReset.h"

void GameEvents::SetLaunchesLeft(std::optional<int32_t> value) {
  launchesLeft_ = value;
  LaunchesLeftChanged.Raise(launchesLeft_);
}

void GameEvents::InvokeLocationStarted(GameLocation* location) {
  LocationStarted.Raise(location);
}
void GameEvents::InvokeLocationComplete() {
  LocationComplete.Raise(CurrentLocation());
}
void GameEvents::InvokeLocationFailed() {
  LocationFailed.Raise(CurrentLocation());
}
void GameEvents::InvokeLocationContinued() {
  LocationContinued.Raise(CurrentLocation());
}
void GameEvents::InvokeLevelComplete() {
  LevelComplete.Raise(currentLevel_);
}
void GameEvents::InvokeBoxFell(GameLocation* location, BoxBehaviour* box) {
  BoxFell.Raise(location, box);
}
void GameEvents::InvokeHoleLaunched() {
  HoleLaunched.Raise();
}
void GameEvents::InvokeCollectBlock() {
  CollectBlock.Raise();
}

void GameEvents::Reset() {
  LevelComplete.Clear();
  LocationComplete.Clear();
  LocationFailed.Clear();
  LocationStarted.Clear();
  LocationContinued.Clear();
  CollectBlock.Clear();
  BoxFell.Clear();
  HoleLaunched.Clear();
  LaunchesLeftChanged.Clear();
  currentLocation_.Reset();
  currentLevel_.reset();
  stagesComplete_ = 0;
  launchesLeft_.reset();
}

const engine::StaticReset::Entry kFreshWorld(engine::StaticReset::Phase::State, &GameEvents::Reset);
