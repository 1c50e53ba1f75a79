#include "game/gameplay/BoxCollectHandler.h"

#include "engine/content/TypeBuilder.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/GameLocation.h"

void BoxCollectHandler::Awake() {
  GameEvents::LocationStarted.Join<&BoxCollectHandler::GameEvents_LocationStarted>(this);
  GameEvents::LocationContinued.Join<&BoxCollectHandler::GameEvents_LocationContinued>(this);
}

void BoxCollectHandler::GameEvents_LocationStarted(GameLocation* const& location) {
  boxesCollected = 0;
  boxesBad = 0;
  if (location == nullptr) {
    boxesGoal = 0;
    return;
  }
  boxesGoal = location->BoxesCollectableGoal();
  location->BoxFellOnLocation.Join<&BoxCollectHandler::Location_BoxFellOnLocation>(this);
  location->Destroyed.Join<&BoxCollectHandler::Location_Destroyed>(this);
}

void BoxCollectHandler::Location_BoxFellOnLocation(BoxBehaviour* const& box) {
  if (vibration) vibration->Vibrate();
  if (box == nullptr) return;
  if (box->Collectable()) {
    ++boxesCollected;
    if (boxesCollected >= boxesGoal && boxesBad <= 0) GameEvents::InvokeLocationComplete();
    return;
  }
  if (box->EndsGame() && boxesCollected < boxesGoal && boxesBad <= 0) {
    ++boxesBad;
    GameEvents::InvokeLocationFailed();
  }
}

void BoxCollectHandler::Location_Destroyed(GameLocation* const& location) {
  location->BoxFellOnLocation.Leave<&BoxCollectHandler::Location_BoxFellOnLocation>(this);
  location->Destroyed.Leave<&BoxCollectHandler::Location_Destroyed>(this);
}

void BoxCollectHandler::GameEvents_LocationContinued(GameLocation* const& /*location*/) {
  boxesBad = 0;
  StartRoutine(CompleteAfterContinue());
}

engine::Routine BoxCollectHandler::CompleteAfterContinue() {
  co_await engine::NextFrame();
  if (boxesCollected >= boxesGoal) GameEvents::InvokeLocationComplete();
}

ENGINE_REGISTER_TYPE_WITH(BoxCollectHandler, "BoxCollectHandler",
                          [](engine::TypeBuilder<BoxCollectHandler>& t) {
                            t.Field("vibration", &BoxCollectHandler::vibration);
                          });
