#include "game/ui/SettingToggleButton.h"

#include "engine/content/TypeBuilder.h"
#include "game/core/PrefsValue.h"

namespace Quillmoor {

void SettingToggleButton::OnClick() {
  PrefsValue& setting = Setting();
  setting.SetValue(setting.Value() == 0 ? 1 : 0);
  Refresh();
}

void SettingToggleButton::Refresh() {
  if (_image) _image->sprite = Setting().Value() == 1 ? _on : _off;
}

ENGINE_REGISTER_TYPE_WITH(SettingToggleButton, "SettingToggleButton",
                          [](engine::TypeBuilder<SettingToggleButton>& t) {
                            t.NotCreatable()
                                .Field("_on", &SettingToggleButton::_on)
                                .Field("_off", &SettingToggleButton::_off)
                                .Field("_image", &SettingToggleButton::_image)
                                .Method("OnClick", &SettingToggleButton::OnClick);
                          });

}  // namespace Quillmoor
