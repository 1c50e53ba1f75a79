#include "game/ui/chest/KeysController.h"

#include "engine/content/TypeBuilder.h"

namespace Chest {

void KeysController::Initialize(int32_t n) {
  for (auto& key : _keys)
    if (key) key->SetActive(false);
  for (size_t i = 0; i < _keys.size() && static_cast<int64_t>(i) < n; ++i)
    if (_keys[i]) _keys[i]->SetActive(true);
}

ENGINE_REGISTER_TYPE_WITH(
    KeysController, "KeysController", [](engine::TypeBuilder<KeysController>& t) {
      t.Field("_keys", &KeysController::_keys).Method("Initialize", &KeysController::Initialize);
    });

}  // namespace Chest
