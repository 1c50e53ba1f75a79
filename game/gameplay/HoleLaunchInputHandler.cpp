#include "game/gameplay/HoleLaunchInputHandler.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "game/core/GameEvents.h"
#include "game/core/ScreensState.h"

void HoleLaunchInputHandler::Awake() {
  if (HoleLaunchInputUI* surface = input.get()) {
    surface->InputStarted.Join<&HoleLaunchInputHandler::InputStartedHandler>(this);
    surface->Dragging.Join<&HoleLaunchInputHandler::DraggingHandler>(this);
    surface->InputComplete.Join<&HoleLaunchInputHandler::InputCompleteHandler>(this);
  } else {
    engine::Log::Error("HoleLaunchInputHandler: input is null on " + name());
  }
  ScreensState::ScreenChanged.Join<&HoleLaunchInputHandler::ScreenChangedHandler>(this);
}

void HoleLaunchInputHandler::OnDestroy() {
  if (HoleLaunchInputUI* surface = input.get()) {
    surface->InputStarted.Leave<&HoleLaunchInputHandler::InputStartedHandler>(this);
    surface->Dragging.Leave<&HoleLaunchInputHandler::DraggingHandler>(this);
    surface->InputComplete.Leave<&HoleLaunchInputHandler::InputCompleteHandler>(this);
  }
  ScreensState::ScreenChanged.Leave<&HoleLaunchInputHandler::ScreenChangedHandler>(this);
}

bool HoleLaunchInputHandler::CanShootWhileMoving() {
  if (rules) return rules->CanShootWhileMoving();
  if (!reportedRules_) {
    engine::Log::Error("HoleLaunchInputHandler: rules is null on " + name());
    reportedRules_ = true;
  }
  return false;
}

engine::Vector2 HoleLaunchInputHandler::ClampDirection(engine::Vector2 direction) const {
  if (direction.magnitude() < maxDistance) return direction;
  return direction.normalized() * maxDistance;
}

void HoleLaunchInputHandler::InputStartedHandler() {
  std::optional<int32_t> left = GameEvents::LaunchesLeft();
  if (left && *left <= 0) {
    inputValid = false;
    return;
  }
  HoleMovementController* hole = holeMovement.get();
  if (hole == nullptr) {
    engine::Log::Error("HoleLaunchInputHandler: holeMovement is null on " + name());
    inputValid = false;
    return;
  }
  if (!CanShootWhileMoving() && hole->Moving()) {
    inputValid = false;
    return;
  }
  inputValid = true;
  hole->SetDirectionActive(true);
}

void HoleLaunchInputHandler::DraggingHandler(engine::Vector2 direction, bool /*cancel*/) {
  if (!inputValid || !holeMovement) return;
  float angle = engine::Vector2::SignedAngle({0.0f, 1.0f}, direction);
  float magnitude = std::min(maxDistance, direction.magnitude());
  holeMovement->SetDirection(angle, magnitude);
  holeMovement->ShowPower(maxDistance > 0.0f ? magnitude / maxDistance : 1.0f);
}

void HoleLaunchInputHandler::InputCompleteHandler(engine::Vector2 direction, bool /*cancel*/) {
  if (!inputValid) return;
  HoleMovementController* hole = holeMovement.get();
  if (hole == nullptr) return;
  hole->SetDirectionActive(false);
  if (direction.sqrMagnitude() < minDistanceSqr) return;
  hole->Move(ClampDirection(direction));
  if (std::optional<int32_t> left = GameEvents::LaunchesLeft()) {
    // A count already at the bottom of the range stays there instead of wrapping round.
    if (*left > std::numeric_limits<int32_t>::min()) GameEvents::SetLaunchesLeft(*left - 1);
    std::optional<int32_t> now = GameEvents::LaunchesLeft();
    if (now && *now <= 0) StartRoutine(CheckLoseRoutine());
  }
  GameEvents::InvokeHoleLaunched();
}

void HoleLaunchInputHandler::ScreenChangedHandler(ScreenInfo /*screenOld*/, ScreenInfo screenNew,
                                                  ScreenAction /*action*/) {
  if (screenNew.Screen != AppScreen::Gameplay && holeMovement)
    holeMovement->SetDirectionActive(false);
}

engine::Routine HoleLaunchInputHandler::CheckLoseRoutine() {
  const uint64_t locBegin = GameEvents::LocationChanges();
  int standingStill = 0;
  for (;;) {
    co_await engine::Seconds(0.5f);
    // A location change or leaving play ends the watch without a verdict.
    if (ScreensState::ScreenCurrent().Screen != AppScreen::Gameplay ||
        GameEvents::LocationChanges() != locBegin)
      co_return;
    if (holeMovement && holeMovement->Moving()) {
      standingStill = 0;
    } else if (++standingStill >= 2) {
      GameEvents::InvokeLocationFailed();
      co_return;
    }
  }
}
