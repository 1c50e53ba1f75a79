#include "game/gameplay/Vibration.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Time.h"
#include "engine/sdk/Haptics.h"
#include "game/core/PlayerInfoPrefs.h"

void Vibration::Vibrate() {
  if (PlayerInfoPrefs::VibrationSetting().Value() < 1) return;
  // A call at exactly the allowed time plays.
  if (engine::Time::time < allowVibroTime) return;
  allowVibroTime = engine::Time::time + vibrationDelayAndroid;
  engine::sdk::Haptics::Instance().Play(vibroTypeAndroid);
}

ENGINE_REGISTER_TYPE_WITH(Vibration, "Vibration", [](engine::TypeBuilder<Vibration>& t) {
  t.Field("vibroTypeAndroid", &Vibration::vibroTypeAndroid)
      .Field("vibrationDelayAndroid", &Vibration::vibrationDelayAndroid)
      .Field("vibroTypeIos", &Vibration::vibroTypeIos)
      .Field("vibrationDelayIos", &Vibration::vibrationDelayIos)
      .Field("allowVibroTime", &Vibration::allowVibroTime);
});
