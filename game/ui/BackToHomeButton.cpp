#include "game/ui/BackToHomeButton.h"

#include "engine/content/TypeBuilder.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/core/ScreensState.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"

namespace Quillmoor {

void BackToHomeButton::OnClick() {
  ScreensState::PopScreenUntil(AppScreen::Main, true);
  // Before any level was loaded there is no bonus level to repeat.
  const auto& level = GameEvents::CurrentLevel();
  bool bonus = level && level->BonusLevel;
  LevelLoader::RequestLoadLevel(PlayerInfoPrefs::NextLevel(), bonus);
}

ENGINE_REGISTER_TYPE_WITH(BackToHomeButton, "BackToHomeButton",
                          [](engine::TypeBuilder<BackToHomeButton>& t) {
                            t.Method("OnClick", &BackToHomeButton::OnClick);
                          });

}  // namespace Quillmoor
