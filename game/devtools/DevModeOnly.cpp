#include "game/devtools/DevModeOnly.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "game/core/DevMode.h"

void DevModeOnly::Hide() {
  if (!DevMode::On && gameObject()) gameObject()->SetActive(false);
}

ENGINE_REGISTER_TYPE_WITH(DevModeOnly, "DevModeOnly",
                          [](engine::TypeBuilder<DevModeOnly>& /*t*/) {});
