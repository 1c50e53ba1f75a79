#pragma once

#include "engine/core/Event.h"

namespace engine {

// Whether the application is in the background (minimised, or sent away by the system). The
// window reports it; components that forward it or react to it join Changed, which is raised
// with the new state on every change.
class ApplicationPause {
 public:
  static inline Event<bool> Changed;

  static bool paused() { return paused_; }
  static void Set(bool paused);
  // Back to running, with no listeners.
  static void Reset();

 private:
  static inline bool paused_ = false;
};

}  // namespace engine
