#include "game/ui/chest/NextButton.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "game/ui/chest/ChestController.h"

namespace Chest {

void NextButton::OnClicked() {
  if (!_controller) {
    engine::Log::Error("NextButton: no chest room on " + name());
    return;
  }
  _controller->Close();
}

ENGINE_REGISTER_TYPE_WITH(NextButton, "NextButton", [](engine::TypeBuilder<NextButton>& t) {
  t.Field("_controller", &NextButton::_controller).Method("OnClicked", &NextButton::OnClicked);
});

}  // namespace Chest
