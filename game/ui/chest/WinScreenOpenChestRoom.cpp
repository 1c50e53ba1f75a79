#include "game/ui/chest/WinScreenOpenChestRoom.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "game/core/ScreensState.h"
#include "game/ui/chest/ChestController.h"

namespace Chest {

void WinScreenOpenChestRoom::OnClick() {
  if (!_chest) {
    engine::Log::Error("WinScreenOpenChestRoom: no chest room on " + name());
    return;
  }
  ScreensState::PushScreen(AppScreen::Chest, true, false);
  _chest->gameObject()->SetActive(true);
}

ENGINE_REGISTER_TYPE_WITH(WinScreenOpenChestRoom, "WinScreenOpenChestRoom",
                          [](engine::TypeBuilder<WinScreenOpenChestRoom>& t) {
                            t.Field("_chest", &WinScreenOpenChestRoom::_chest)
                                .Method("OnClick", &WinScreenOpenChestRoom::OnClick);
                          });

}  // namespace Chest
