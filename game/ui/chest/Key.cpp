#include "game/ui/chest/Key.h"

#include "engine/content/TypeBuilder.h"

namespace Chest {

void Key::SetActive(bool active) {
  if (_keyEnabled) _keyEnabled->gameObject()->SetActive(active);
  if (_keyDisabled) _keyDisabled->gameObject()->SetActive(!active);
}

bool Key::IsActive() const {
  return _keyEnabled && _keyEnabled->gameObject()->activeSelf();
}

ENGINE_REGISTER_TYPE_WITH(Key, "Key", [](engine::TypeBuilder<Key>& t) {
  t.Field("_keyEnabled", &Key::_keyEnabled).Field("_keyDisabled", &Key::_keyDisabled);
});

}  // namespace Chest
