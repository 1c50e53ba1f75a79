#include "game/ui/store/OpenStoreButton.h"

#include "engine/content/TypeBuilder.h"
#include "game/core/ScreensState.h"

namespace Quillmoor {

void OpenStoreButton::OnClick() {
  ScreensState::PushScreen(AppScreen::Shop, true, false);
}

ENGINE_REGISTER_TYPE_WITH(OpenStoreButton, "OpenStoreButton",
                          [](engine::TypeBuilder<OpenStoreButton>& t) {
                            t.Method("OnClick", &OpenStoreButton::OnClick);
                          });

}  // namespace Quillmoor
