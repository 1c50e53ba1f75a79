#include "game/ui/chest/AddKeysButton.h"

#include <string>
#include <utility>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "game/ui/chest/ChestController.h"

namespace Chest {

void AddKeysButton::Init(Actions actions, int32_t keys) {
  if (_text) _text->text = "Get +" + std::to_string(keys);
  _actionsList = actions ? std::move(actions) : std::make_shared<Actions::element_type>();
  engine::Ref<AddKeysButton> self(this);
  _actionsList->push_back([self] {
    if (self) self->gameObject()->SetActive(false);
  });
}

void AddKeysButton::OnClicked() {
  auto* ads = Modules::Advertising::Advertising::Instance();
  if (ads == nullptr) {
    engine::Log::Error("AddKeysButton: no ad module is running");
    return;
  }
  if (!_actionsList) {
    engine::Log::Error("AddKeysButton: offered without a batch of keys on " + name());
    return;
  }
  ads->ShowRewardedVideo(_actionsList);
}

ENGINE_REGISTER_TYPE_WITH(AddKeysButton, "AddKeysButton",
                          [](engine::TypeBuilder<AddKeysButton>& t) {
                            t.Field("_controller", &AddKeysButton::_controller)
                                .Field("_text", &AddKeysButton::_text)
                                .Method("OnClicked", &AddKeysButton::OnClicked);
                          });

}  // namespace Chest
