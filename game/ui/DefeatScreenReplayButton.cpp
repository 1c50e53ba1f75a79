#include "game/ui/DefeatScreenReplayButton.h"

#include "engine/content/TypeBuilder.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/core/ScreensState.h"
#include "game/levels/LevelLoader.h"

namespace Quillmoor {

void DefeatScreenReplayButton::OnClick() {
  ScreensState::PopScreenUntil(AppScreen::Main, false);
  LevelLoader::RequestLoadLevel(PlayerInfoPrefs::LevelComplete().Value() + 1, false);
  ScreensState::PushScreen(AppScreen::Gameplay, true, false);
}

ENGINE_REGISTER_TYPE_WITH(DefeatScreenReplayButton, "DefeatScreenReplayButton",
                          [](engine::TypeBuilder<DefeatScreenReplayButton>& t) {
                            t.Method("OnClick", &DefeatScreenReplayButton::OnClick);
                          });

}  // namespace Quillmoor
