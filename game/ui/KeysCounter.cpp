#include "game/ui/KeysCounter.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "game/core/PlayerInfoPrefs.h"

namespace Quillmoor {

void KeysCounter::Awake() {
  PlayerInfoPrefs::Keys().Changed.Join<&KeysCounter::Keys_Changed>(this);
  Show(PlayerInfoPrefs::Keys().Value());
}

void KeysCounter::OnEnable() {
  Show(PlayerInfoPrefs::Keys().Value());
}

void KeysCounter::OnDisable() {
  CancelPending();
  Show(PlayerInfoPrefs::Keys().Value());
}

void KeysCounter::Keys_Changed(const int32_t& n) {
  CancelPending();
  // An inactive counter catches up when it is enabled again.
  if (!isActiveAndEnabled()) return;
  routine_ = StartRoutine(DelayedShow(n));
}

void KeysCounter::CancelPending() {
  if (routine_) StopRoutine(routine_);
  routine_ = {};
}

engine::Routine KeysCounter::DelayedShow(int32_t n) {
  co_await engine::Seconds(_updateDelay);
  Show(n);
  routine_ = {};
}

void KeysCounter::Show(int32_t n) {
  for (size_t i = 0; i < _keys.size(); ++i) {
    engine::Image* slot = _keys[i].get();
    if (slot == nullptr) continue;
    bool filled = static_cast<int64_t>(i) < n;
    slot->sprite = filled ? _keyCollected : _keyEmpty;
    if (const auto& tint = filled ? _keyCollectedColor : _keyEmptyColor) slot->color = *tint;
  }
}

ENGINE_REGISTER_TYPE_WITH(KeysCounter, "KeysCounter", [](engine::TypeBuilder<KeysCounter>& t) {
  t.Field("_keys", &KeysCounter::_keys)
      .Field("_keyCollected", &KeysCounter::_keyCollected)
      .Field("_keyEmpty", &KeysCounter::_keyEmpty)
      .Field("_keyCollectedColor", &KeysCounter::_keyCollectedColor)
      .Field("_keyEmptyColor", &KeysCounter::_keyEmptyColor)
      .Field("_updateDelay", &KeysCounter::_updateDelay);
});

}  // namespace Quillmoor
