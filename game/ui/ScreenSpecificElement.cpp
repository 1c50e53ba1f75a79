#include "game/ui/ScreenSpecificElement.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"

namespace Quillmoor {

bool ScreenSpecificElement::IsActive(AppScreen screen) const {
  return std::find(activeScreens.begin(), activeScreens.end(), screen) != activeScreens.end();
}

ENGINE_REGISTER_TYPE_WITH(ScreenSpecificElement, "ScreenSpecificElement",
                          [](engine::TypeBuilder<ScreenSpecificElement>& t) {
                            t.Field("activeScreens", &ScreenSpecificElement::activeScreens);
                          });

}  // namespace Quillmoor
