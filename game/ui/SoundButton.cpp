#include "game/ui/SoundButton.h"

#include "engine/content/TypeBuilder.h"
#include "game/core/PlayerInfoPrefs.h"

namespace Quillmoor {

PrefsValue& SoundButton::Setting() const {
  return PlayerInfoPrefs::SoundSetting();
}

ENGINE_REGISTER_TYPE_WITH(SoundButton, "SoundButton", [](engine::TypeBuilder<SoundButton>& t) {
  t.Base<SettingToggleButton>();
});

}  // namespace Quillmoor
