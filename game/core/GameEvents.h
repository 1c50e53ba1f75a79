#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"

class GameLevel;
class GameLocation;
class BoxBehaviour;

// The global state of play and the gameplay events. It only stores and raises; listeners
// (above all the game flow) decide what follows.
class GameEvents {
 public:
  static inline engine::StaticEvent<std::shared_ptr<GameLevel>> LevelComplete;
  static inline engine::StaticEvent<GameLocation*> LocationComplete;
  static inline engine::StaticEvent<GameLocation*> LocationFailed;
  static inline engine::StaticEvent<GameLocation*> LocationStarted;
  static inline engine::StaticEvent<GameLocation*> LocationContinued;
  static inline engine::StaticEvent<> CollectBlock;
  static inline engine::StaticEvent<GameLocation*, BoxBehaviour*> BoxFell;
  static inline engine::StaticEvent<> HoleLaunched;
  static inline engine::StaticEvent<std::optional<int32_t>> LaunchesLeftChanged;

  static GameLocation* CurrentLocation() { return currentLocation_.get(); }
  static void SetCurrentLocation(engine::Ref<GameLocation> location) {
    currentLocation_ = std::move(location);
    ++locationChanges_;
  }
  // Counts every setting of the current location and never repeats, not even across Reset:
  // tells one stage from the next where addresses cannot (a new location may be given the
  // memory of the one destroyed before it).
  static uint64_t LocationChanges() { return locationChanges_; }
  static const std::shared_ptr<GameLevel>& CurrentLevel() { return currentLevel_; }
  static void SetCurrentLevel(std::shared_ptr<GameLevel> level) {
    currentLevel_ = std::move(level);
  }
  static int32_t StagesComplete() { return stagesComplete_; }
  static void SetStagesComplete(int32_t value) { stagesComplete_ = value; }
  static std::optional<int32_t> LaunchesLeft() { return launchesLeft_; }
  // Stores, then raises LaunchesLeftChanged on every write, also of the same value or none.
  static void SetLaunchesLeft(std::optional<int32_t> value);

  static void InvokeLocationStarted(GameLocation* location);
  static void InvokeLocationComplete();
  static void InvokeLocationFailed();
  static void InvokeLocationContinued();
  static void InvokeLevelComplete();
  static void InvokeBoxFell(GameLocation* location, BoxBehaviour* box);
  static void InvokeHoleLaunched();
  static void InvokeCollectBlock();

  // Back to the state at start with no listeners.
  static void Reset();

 private:
  static inline engine::Ref<GameLocation> currentLocation_;
  static inline uint64_t locationChanges_ = 0;
  static inline std::shared_ptr<GameLevel> currentLevel_;
  static inline int32_t stagesComplete_ = 0;
  static inline std::optional<int32_t> launchesLeft_;
};
