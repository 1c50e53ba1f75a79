#include "game/ui/WinScreenPlayButton.h"

#include "engine/content/TypeBuilder.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/core/ScreensState.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LocationsConfig.h"

namespace Quillmoor {

bool WinScreenPlayButton::NextIsBonus(bool bonusLevelPlayed, int32_t levelComplete,
                                      const LocationsConfig* config) {
  return !bonusLevelPlayed && config && config->BonusAfterLevel(levelComplete);
}

void WinScreenPlayButton::OnClick() {
  ScreensState::PopScreenUntil(AppScreen::Main, false);
  const auto& level = GameEvents::CurrentLevel();
  int32_t done = PlayerInfoPrefs::LevelComplete().Value();
  bool bonus = NextIsBonus(level && level->BonusLevel, done, _locationsConfig.get());
  LevelLoader::RequestLoadLevel(done + 1, bonus);
  ScreensState::PushScreen(AppScreen::Gameplay, true, false);
}

ENGINE_REGISTER_TYPE_WITH(WinScreenPlayButton, "WinScreenPlayButton",
                          [](engine::TypeBuilder<WinScreenPlayButton>& t) {
                            t.Field("_locationsConfig", &WinScreenPlayButton::_locationsConfig)
                                .Method("OnClick", &WinScreenPlayButton::OnClick);
                          });

}  // namespace Quillmoor
