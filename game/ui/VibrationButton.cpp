#include "game/ui/VibrationButton.h"

#include "engine/content/TypeBuilder.h"
#include "game/core/PlayerInfoPrefs.h"

namespace Quillmoor {

PrefsValue& VibrationButton::Setting() const {
  return PlayerInfoPrefs::VibrationSetting();
}

ENGINE_REGISTER_TYPE_WITH(VibrationButton, "VibrationButton",
                          [](engine::TypeBuilder<VibrationButton>& t) {
                            t.Base<SettingToggleButton>();
                          });

}  // namespace Quillmoor
