#include "engine/app/ApplicationPause.h"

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

}  // namespace engine
