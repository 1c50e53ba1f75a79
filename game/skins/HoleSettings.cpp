#include "game/skins/HoleSettings.h"

#include "game/core/PlayerInfoPrefs.h"

namespace Quillmoor {

void HoleSettings::Describe(engine::TypeBuilder<HoleSettings>& t) {
  t.Field("_id", &HoleSettings::_id)
      .Field("_sprite", &HoleSettings::_sprite)
      .Field("_texture2D", &HoleSettings::_texture2D)
      .Field("_price", &HoleSettings::_price)
      .Field("_isLocked", &HoleSettings::_isLocked)
      .Field("_videoAdsCount", &HoleSettings::_videoAdsCount)
      .Check([](const HoleSettings& s, engine::ContentCheck& check) {
        if (s._id.empty()) check.Problem("_id", "a skin needs an id");
        // The skin's state is stored under its id, next to the player's own values.
        if (PlayerInfoPrefs::IsPlayerKey(s._id))
          check.Problem("_id", "'" + s._id + "' is a key of the player's stored values");
        if (s._price < 0) check.Problem("_price", "a price cannot be negative");
        if (!s._texture2D) check.Problem("_texture2D", "a skin needs the texture the hole wears");
        if (!s._sprite) check.Problem("_sprite", "a skin needs a picture");
      });
}
ENGINE_REGISTER_TYPE(HoleSettings, "HoleSettings");

}  // namespace Quillmoor
