#include "game/ui/store/StoreItemComponent.h"

#include "engine/content/TypeBuilder.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/core/PlayerInfoPrefs.h"

namespace Quillmoor {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

engine::Button* StoreItemComponent::TileButton() const {
  if (auto* b = GetComponent<engine::Button>()) return b;
  return gameObject()->GetComponentInChildren<engine::Button>(true);
}

void StoreItemComponent::Init() {
  if (!_settings) return;
  if (_holeImage) _holeImage->sprite = _settings->Sprite();
  Show(_holeLocked, false);
  Show(_holeLockedVideo, false);
  Show(_holeSelect, IsSelected());
  if (IsLocked()) {
    if (_settings->VideoAdsCount() > 0) {
      Show(_holeLockedVideo, true);
    } else {
      Show(_holeLocked, true);
    }
  }
}

void StoreItemComponent::Select() {
  if (!_settings) return;
  PlayerInfoPrefs::SelectedHole().SetValue(_settings->Id());
  Show(_holeSelect, true);
}

void StoreItemComponent::Deselect() {
  Show(_holeSelect, false);
}

bool StoreItemComponent::IsSelected() const {
  const auto& selected = PlayerInfoPrefs::SelectedHole().Value();
  return _settings && selected && *selected == _settings->Id();
}

bool StoreItemComponent::IsLocked() const {
  return _settings && PlayerInfoPrefs::StoreItem(*_settings).IsLocked();
}

void StoreItemComponent::UnlockSkin(const HoleSettings& skin) {
  PlayerInfoPrefs::StoreItem(skin).SetIsLocked(false);
  PlayerInfoPrefs::Stars().Add(-skin.Price());
  // A free skin writes no stars, and the lock state saves nothing by itself: a won skin is
  // never left unsaved.
  engine::KeyValueStore::Current().Save();
}

void StoreItemComponent::Unlock() {
  if (!_settings) return;
  UnlockSkin(*_settings);
  Show(_holeLocked, false);
  Show(_holeLockedVideo, false);
  Show(_unlockEffect, true);
}

void StoreItemComponent::OnClickedInvoke() {
  if (_settings) OnClicked.Raise(_settings->Id());
}

ENGINE_REGISTER_TYPE_WITH(StoreItemComponent, "StoreItemComponent",
                          [](engine::TypeBuilder<StoreItemComponent>& t) {
                            t.Field("_holeImage", &StoreItemComponent::_holeImage)
                                .Field("_holeSelect", &StoreItemComponent::_holeSelect)
                                .Field("_holeLocked", &StoreItemComponent::_holeLocked)
                                .Field("_holeLockedVideo", &StoreItemComponent::_holeLockedVideo)
                                .Field("_unlockEffect", &StoreItemComponent::_unlockEffect)
                                .Field("_settings", &StoreItemComponent::_settings)
                                .Method("OnClickedInvoke", &StoreItemComponent::OnClickedInvoke);
                          });

}  // namespace Quillmoor
