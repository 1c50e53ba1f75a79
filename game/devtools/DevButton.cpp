#include "game/devtools/DevButton.h"

#include "engine/content/Template.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "game/devtools/DevSettingsPanel.h"

void DevButton::OnClick() {
  if (!_devPanelPrefab) {
    engine::Log::Warning("DevButton has no settings panel to open");
    return;
  }
  engine::GameObject* panel =
      _devPanelPrefab->Instantiate(_fullscreenParent ? _fullscreenParent->transform() : nullptr);
  DevSettingsPanel* settings = panel ? panel->GetComponent<DevSettingsPanel>() : nullptr;
  if (settings == nullptr) {
    engine::Log::Warning("the settings panel template has no DevSettingsPanel");
    return;
  }
  settings->Setup(_chestRoom.get(), _logger.get());
}

ENGINE_REGISTER_TYPE_WITH(DevButton, "DevButton", [](engine::TypeBuilder<DevButton>& t) {
  t.Field("_devPanelPrefab", &DevButton::_devPanelPrefab);
  t.Field("_chestRoom", &DevButton::_chestRoom);
  t.Field("_fullscreenParent", &DevButton::_fullscreenParent);
  t.Field("_logger", &DevButton::_logger);
  t.Method("OnClick", &DevButton::OnClick);
});
