#include "game/ui/chest/NoThanksButton.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "game/ui/chest/ChestController.h"

namespace Chest {

void NoThanksButton::OnClicked() {
  if (!_controller) {
    engine::Log::Error("NoThanksButton: no chest room on " + name());
    return;
  }
  _controller->Close();
}

ENGINE_REGISTER_TYPE_WITH(NoThanksButton, "NoThanksButton",
                          [](engine::TypeBuilder<NoThanksButton>& t) {
                            t.Field("_controller", &NoThanksButton::_controller)
                                .Method("OnClicked", &NoThanksButton::OnClicked);
                          });

}  // namespace Chest
