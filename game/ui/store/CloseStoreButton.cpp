#include "game/ui/store/CloseStoreButton.h"

#include "engine/content/TypeBuilder.h"
#include "game/core/ScreensState.h"

namespace Quillmoor {

void CloseStoreButton::OnClick() {
  if (!_store) return;
  _store->Close();
  ScreensState::PushScreen(AppScreen::Main, true, false);
}

ENGINE_REGISTER_TYPE_WITH(
    CloseStoreButton, "CloseStoreButton", [](engine::TypeBuilder<CloseStoreButton>& t) {
      t.Field("_store", &CloseStoreButton::_store).Method("OnClick", &CloseStoreButton::OnClick);
    });

}  // namespace Quillmoor
