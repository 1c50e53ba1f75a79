#include "game/ui/SettingsButton.h"

#include "engine/content/TypeBuilder.h"

namespace Quillmoor {

void SettingsButton::OnPointerClick(const engine::PointerEventData& /*eventData*/) {
  if (_animator) _animator->SetTrigger(kTrigger);
}

ENGINE_REGISTER_TYPE_WITH(SettingsButton, "SettingsButton",
                          [](engine::TypeBuilder<SettingsButton>& t) {
                            t.Field("_animator", &SettingsButton::_animator);
                          });

}  // namespace Quillmoor
