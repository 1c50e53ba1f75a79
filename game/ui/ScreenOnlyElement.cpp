#include "game/ui/ScreenOnlyElement.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"

namespace Quillmoor {

bool ScreenOnlyElement::IsActive(AppScreen screen) const {
  return std::find(activeScreens.begin(), activeScreens.end(), screen) != activeScreens.end();
}

// Content knows it by its older name.
ENGINE_REGISTER_TYPE_WITH(ScreenOnlyElement, "ScreenSpecificElement",
                          [](engine::TypeBuilder<ScreenOnlyElement>& t) {
                            t.Field("activeScreens", &ScreenOnlyElement::activeScreens);
                          });

}  // namespace Quillmoor
