#pragma once

#include "engine/core/Event.h"
#include "engine/core/StaticEvent.h"

namespace engine {

// Whether the application is paused: the player is away from its window (out of focus,
// minimised, or sent to the background by the system). Application::SetPaused reports it;
// components that forward it or react to it join Changed, raised on every change.
class ApplicationPause {
 public:
  static inline StaticEvent<bool> Changed;

  static bool paused() { return paused_; }
  static void Set(bool paused);
  // Back to running, with no listeners.
  static void Reset();

 private:
  static inline bool paused_ = false;
};

}  // namespace engine
