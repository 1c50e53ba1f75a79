#include "game/ui/LaunchesLeftUI.h"

#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "game/core/GameEvents.h"

namespace Quillmoor {

void LaunchesLeftUI::Awake() {
  GameEvents::LaunchesLeftChanged.Join<&LaunchesLeftUI::Apply>(this);
  Apply(GameEvents::LaunchesLeft());
}

void LaunchesLeftUI::Apply(const std::optional<int32_t>& value) {
  if (value && text) text->text = "SHOTS: " + std::to_string(*value);
  if (gameObject()->activeSelf() != value.has_value()) gameObject()->SetActive(value.has_value());
}

ENGINE_REGISTER_TYPE_WITH(LaunchesLeftUI, "LaunchesLeftUI",
                          [](engine::TypeBuilder<LaunchesLeftUI>& t) {
                            t.Field("text", &LaunchesLeftUI::text);
                          });

}  // namespace Quillmoor
