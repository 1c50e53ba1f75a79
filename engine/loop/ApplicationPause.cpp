#include "engine/loop/ApplicationPause.h"

#include "engine/core/StaticReset.h"

namespace engine {

void ApplicationPause::Set(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  Changed.Raise(paused);
}

void ApplicationPause::Reset() {
  Changed.Clear();
  paused_ = false;
}

const StaticReset::Entry kFreshWorld(StaticReset::Phase::State, &ApplicationPause::Reset);

}  // namespace engine
