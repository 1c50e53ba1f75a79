#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

class CameraController;
class GameLevel;
class GameLocation;
class LocationsConfig;

// Moves play forward: starts a new level's first location, the next location when one
// completes, completes the level after its last, and handles failures and continues.
class GameEventsHandler : public engine::Component {
 public:
  std::shared_ptr<LocationsConfig> locationsConfig;
  engine::Ref<CameraController> cameraController;
  engine::Ref<engine::Transform> holePos;

  void Start() override;

 private:
  engine::Routine JoinAfterAFrame();
  engine::Routine ActivateLocation(engine::Ref<GameLocation> location);

  void LevelLoader_LevelInstantiated(const std::shared_ptr<GameLevel>& level);
  void GameEvents_LevelComplete(const std::shared_ptr<GameLevel>& level);
  void GameEvents_LocationStarted(GameLocation* const& location);
  void GameEvents_LocationComplete(GameLocation* const& location);
  void GameEvents_LocationFailed(GameLocation* const& location);
  void GameEvents_LocationContinued(GameLocation* const& location);
};
