#include "game/sequences/GameplayTypeDraw.h"

#include <string>

#include "engine/core/Random.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/devtools/GameEventsLogger.h"

namespace Quillmoor {

void GameplayTypeDraw::ChooseOnce() {
  PrefsValue& mode = PlayerInfoPrefs::LimitedLaunchesMode();
  if (mode.Value() > 0) return;
  mode.SetValue(engine::Random::Range(1, 3));
  GameEventsLogger::Log(std::to_string(mode.Value()));
}

}  // namespace Quillmoor
