#include "game/core/ScreensState.h"

#include "engine/core/StaticReset.h"

const char* AppScreenName(AppScreen screen) {
  switch (screen) {
    case AppScreen::Main:
      return "Main";
    case AppScreen::Gameplay:
      return "Gameplay";
    case AppScreen::LevelComplete:
      return "LevelComplete";
    case AppScreen::LevelFailed:
      return "LevelFailed";
    case AppScreen::Chest:
      return "Chest";
    case AppScreen::Shop:
      return "Shop";
    case AppScreen::Load:
      return "Load";
  }
  return "Unknown";
}

ScreenInfo ScreensState::ScreenCurrent() {
  return screens_.back();
}

void ScreensState::PushScreen(AppScreen screen, bool invokeChangedEvent, bool popup) {
  ScreenInfo old = ScreenCurrent();
  ScreenInfo entry(screen, popup);
  screens_.push_back(entry);
  if (invokeChangedEvent) ScreenChanged.Raise(old, entry, ScreenAction::Push);
}

void ScreensState::PopScreen(bool invokeChangedEvent) {
  ScreenInfo old = ScreenCurrent();
  if (old.Screen == AppScreen::Main) return;
  screens_.pop_back();
  if (invokeChangedEvent) ScreenChanged.Raise(old, ScreenCurrent(), ScreenAction::Pop);
}

void ScreensState::PopScreenUntil(AppScreen screenUntil, bool invokeChangedEvent) {
  ScreenInfo old = ScreenCurrent();
  while (screens_.back().Screen != screenUntil && screens_.back().Screen != AppScreen::Main)
    screens_.pop_back();
  if (invokeChangedEvent) ScreenChanged.Raise(old, ScreenCurrent(), ScreenAction::Pop);
}

void ScreensState::Reset() {
  screens_.assign(1, ScreenInfo(AppScreen::Main, false));
  ScreenChanged.Clear();
}

const engine::StaticReset::Entry kFreshWorld(engine::StaticReset::Phase::State,
                                             &ScreensState::Reset);
