#include "game/ui/MainScreenController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "game/core/ScreensState.h"

namespace Quillmoor {

void MainScreenController::Awake() {
  if (!playButton) {
    engine::Log::Error("MainScreenController: no play button on " + name());
    return;
  }
  engine::Ref<MainScreenController> self(this);
  playButton->onClick.AddListener([self] {
    if (self) self->Play();
  });
}

void MainScreenController::Play() {
  ScreensState::PushScreen(AppScreen::Gameplay, true, false);
}

ENGINE_REGISTER_TYPE_WITH(MainScreenController, "MainScreenController",
                          [](engine::TypeBuilder<MainScreenController>& t) {
                            t.Field("playButton", &MainScreenController::playButton);
                          });

}  // namespace Quillmoor
