#include "game/gameplay/KeyBehaviour.h"

#include "engine/content/TypeBuilder.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/KeyCollectFxController.h"
#include "game/gameplay/Vibration.h"

void KeyBehaviour::Start() {
  if (BoxBehaviour* b = box.get()) b->BoxFell.Join<&KeyBehaviour::Box_BoxFell>(this);
}

void KeyBehaviour::Box_BoxFell(BoxBehaviour* const& /*box*/) {
  PrefsValue& keys = PlayerInfoPrefs::Keys();
  keys.Add(1);
  if (vibration) vibration->Vibrate();
  KeyCollectFxController::RequestFx(this, keys.Value());
}

ENGINE_REGISTER_TYPE_WITH(KeyBehaviour, "KeyBehaviour", [](engine::TypeBuilder<KeyBehaviour>& t) {
  t.Field("box", &KeyBehaviour::box).Field("vibration", &KeyBehaviour::vibration);
});
