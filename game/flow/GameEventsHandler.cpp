#include "game/flow/GameEventsHandler.h"

#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/core/ScreensState.h"
#include "game/flow/CameraController.h"
#include "game/gameplay/GameLocation.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LocationsConfig.h"

void GameEventsHandler::Start() {
  StartRoutine(JoinAfterAFrame());
}

engine::Routine GameEventsHandler::JoinAfterAFrame() {
  co_await engine::NextFrame();
  // Joining a frame late puts the flow after every listener that joined on creation or on its
  // first frame, so they all hear an event before the flow acts on it.
  GameEvents::LevelComplete.Join<&GameEventsHandler::GameEvents_LevelComplete>(this);
  GameEvents::LocationComplete.Join<&GameEventsHandler::GameEvents_LocationComplete>(this);
  GameEvents::LocationFailed.Join<&GameEventsHandler::GameEvents_LocationFailed>(this);
  GameEvents::LocationStarted.Join<&GameEventsHandler::GameEvents_LocationStarted>(this);
  GameEvents::LocationContinued.Join<&GameEventsHandler::GameEvents_LocationContinued>(this);
  LevelLoader::LevelInstantiated.Join<&GameEventsHandler::LevelLoader_LevelInstantiated>(this);
}

void GameEventsHandler::LevelLoader_LevelInstantiated(const std::shared_ptr<GameLevel>& level) {
  if (!level || level->Locations.empty() || level->Locations[0].Location() == nullptr) {
    engine::Log::Error("a level without locations cannot start");
    return;
  }
  GameEvents::SetStagesComplete(0);
  GameLocation* first = level->Locations[0].Location();
  if (cameraController) cameraController->InstantMoveToLocation(first->transform()->position());
  GameEvents::SetCurrentLevel(level);
  GameEvents::InvokeLocationStarted(first);
}

void GameEventsHandler::GameEvents_LocationStarted(GameLocation* const& location) {
  if (location == nullptr) return;
  GameEvents::SetCurrentLocation(location);
  StartRoutine(ActivateLocation(location));
  if (PlayerInfoPrefs::LimitedLaunches()) {
    GameEvents::SetLaunchesLeft(location->LaunchNumberLimit());
  } else {
    GameEvents::SetLaunchesLeft(std::nullopt);
  }
}

engine::Routine GameEventsHandler::ActivateLocation(engine::Ref<GameLocation> location) {
  if (!location) co_return;
  location->gameObject()->SetActive(true);
  if (cameraController) cameraController->MoveToLocation(location->transform()->position());
  co_await engine::EndOfFrame();
  co_await engine::EndOfFrame();
  co_await engine::NextFixedStep();
  co_await engine::NextFixedStep();
  // The location may have gone with its level in the meantime.
  if (!location) co_return;
  engine::Ref<engine::Transform> hole = holePos;
  location->ActivatePhysics([hole] { return hole ? hole->position() : engine::Vector3::zero(); });
}

void GameEventsHandler::GameEvents_LocationComplete(GameLocation* const& location) {
  // Raised with no current location (a stray completion), there is nothing to stop or advance.
  if (location == nullptr) return;
  location->DisablePhysics();
  GameEvents::SetCurrentLocation(nullptr);
  if (ScreensState::ScreenCurrent().Screen != AppScreen::Gameplay) return;
  GameEvents::SetStagesComplete(GameEvents::StagesComplete() + 1);
  const auto& level = GameEvents::CurrentLevel();
  if (!level) return;
  int32_t done = GameEvents::StagesComplete();
  if (done >= static_cast<int32_t>(level->Locations.size())) {
    GameEvents::InvokeLevelComplete();
  } else {
    GameEvents::InvokeLocationStarted(level->Locations[static_cast<size_t>(done)].Location());
  }
}

void GameEventsHandler::GameEvents_LocationFailed(GameLocation* const& /*location*/) {
  if (ScreensState::ScreenCurrent().Screen != AppScreen::Gameplay) return;
  const auto& level = GameEvents::CurrentLevel();
  if (level && level->BonusLevel) {
    GameEvents::InvokeLocationComplete();
    return;
  }
  if (GameEvents::LaunchesLeft().has_value()) GameEvents::SetLaunchesLeft(0);
  ScreensState::PushScreen(AppScreen::LevelFailed, true, false);
}

void GameEventsHandler::GameEvents_LocationContinued(GameLocation* const& location) {
  if (GameEvents::LaunchesLeft().has_value() && location != nullptr)
    GameEvents::SetLaunchesLeft(location->LaunchNumberLimit() + *GameEvents::LaunchesLeft());
  ScreensState::PopScreen(true);
}

void GameEventsHandler::GameEvents_LevelComplete(const std::shared_ptr<GameLevel>& level) {
  GameEvents::SetCurrentLocation(nullptr);
  const auto& current = GameEvents::CurrentLevel();
  if (!locationsConfig)
    engine::Log::Error("game flow has no locations config: played locations not recorded");
  if (level && current && locationsConfig) {
    std::vector<int32_t> used;
    for (const auto& l : current->Locations) used.push_back(l.IndexInPool());
    const LocationPool* pool =
        locationsConfig->GetPool(PlayerInfoPrefs::NextLevel(), level->BonusLevel);
    if (pool != nullptr) PlayerInfoPrefs::SetLocationsUsed(used, *pool);
  }
  if (level && !level->BonusLevel) PlayerInfoPrefs::LevelComplete().Add(1);
  if (ScreensState::ScreenCurrent().Screen == AppScreen::Gameplay)
    ScreensState::PushScreen(AppScreen::LevelComplete, true, false);
}

ENGINE_REGISTER_TYPE_WITH(GameEventsHandler, "GameEventsHandler",
                          [](engine::TypeBuilder<GameEventsHandler>& t) {
                            t.Field("locationsConfig", &GameEventsHandler::locationsConfig)
                                .Field("cameraController", &GameEventsHandler::cameraController)
                                .Field("holePos", &GameEventsHandler::holePos);
                          });
