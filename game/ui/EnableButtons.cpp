#include "game/ui/EnableButtons.h"

#include "engine/content/TypeBuilder.h"
#include "game/core/PlayerInfoPrefs.h"

namespace Quillmoor {

void EnableButtons::OnEnable() {
  if (PlayerInfoPrefs::LevelComplete().Value() <= 0) return;
  for (const auto& button : _buttons)
    if (button) button->SetActive(true);
}

ENGINE_REGISTER_TYPE_WITH(EnableButtons, "EnableButtons",
                          [](engine::TypeBuilder<EnableButtons>& t) {
                            t.Field("_buttons", &EnableButtons::_buttons);
                          });

}  // namespace Quillmoor
