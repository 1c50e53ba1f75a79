#include "game/ui/chest/WinScreenSpendKeys.h"

#include "engine/content/TypeBuilder.h"
#include "game/core/PlayerInfoPrefs.h"

namespace Chest {

void WinScreenSpendKeys::OnClick() {
  PlayerInfoPrefs::Keys().SetValue(0);
}

ENGINE_REGISTER_TYPE_WITH(WinScreenSpendKeys, "WinScreenSpendKeys",
                          [](engine::TypeBuilder<WinScreenSpendKeys>& t) {
                            t.Method("OnClick", &WinScreenSpendKeys::OnClick);
                          });

}  // namespace Chest
