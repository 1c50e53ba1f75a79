#include "game/devtools/DevModeOnly.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "game/core/DevMode.h"

void DevModeOnly::Hide() {
  if (!DevMode::On && gameObject()) gameObject()->SetActive(false);
}

ENGINE_REGISTER_TYPE_WITH(DevModeOnly, "DevModeOnly",
                          [](engine::TypeBuilder<DevModeOnly>& /*t*/) {});
