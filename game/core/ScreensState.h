#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/StaticEvent.h"
#include "game/core/AppScreen.h"
#include "game/core/ScreenAction.h"
#include "game/core/ScreenInfo.h"

// The stack of screens on show. It never empties: no pop removes a Main entry.
class ScreensState {
 public:
  using ScreenChangeDelegate = engine::Event<ScreenInfo, ScreenInfo, ScreenAction>;

  static inline engine::StaticEvent<ScreenInfo, ScreenInfo, ScreenAction> ScreenChanged;

  static ScreenInfo ScreenCurrent();
  static void PushScreen(AppScreen screen, bool invokeChangedEvent, bool popup);
  static void PopScreen(bool invokeChangedEvent);
  static void PopScreenUntil(AppScreen screenUntil, bool invokeChangedEvent);

  static const std::vector<ScreenInfo>& screens() { return screens_; }
  // Back to the single Main entry with no listeners.
  static void Reset();

 private:
  static inline std::vector<ScreenInfo> screens_{ScreenInfo(AppScreen::Main, false)};
};
