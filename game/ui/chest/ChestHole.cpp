#include "game/ui/chest/ChestHole.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "game/core/PlayerInfoPrefs.h"

namespace Chest {

void ChestHole::OnEnable() {
  if (!_holeSettings) return;
  _sprite = _holeSettings->Sprite();
  if (_preview) _preview->sprite = _sprite;
}

bool ChestHole::IsAvailable() const {
  return _holeSettings && PlayerInfoPrefs::StoreItem(*_holeSettings).IsLocked();
}

void ChestHole::Unlock() {
  if (!_holeSettings) {
    engine::Log::Error("ChestHole: no skin on " + name());
    return;
  }
  PlayerInfoPrefs::StoreItem(*_holeSettings).SetIsLocked(false);
  // Worn at once; a changed selection also saves the unlock above.
  PlayerInfoPrefs::SelectedHole().SetValue(_holeSettings->Id());
  _locked = false;
  if (_animator) _animator->SetTrigger("open");
}

void ChestHole::Hide() {
  if (_rootObject) _rootObject->SetActive(false);
}

void ChestHole::Show() {
  if (_rootObject) _rootObject->SetActive(true);
  if (_animator) _animator->SetTrigger("begin");
}

const std::string& ChestHole::ID() const {
  static const std::string none;
  return _holeSettings ? _holeSettings->Id() : none;
}

ENGINE_REGISTER_TYPE_WITH(ChestHole, "ChestHole", [](engine::TypeBuilder<ChestHole>& t) {
  t.Field("_holeSettings", &ChestHole::_holeSettings)
      .Field("_preview", &ChestHole::_preview)
      .Field("_animator", &ChestHole::_animator)
      .Field("_rootObject", &ChestHole::_rootObject)
      .Method("Clicked", &ChestHole::Clicked)
      .Check([](const ChestHole& h, engine::ContentCheck& c) {
        if (!h._holeSettings) c.Problem("_holeSettings", "a skin prize names its skin");
      });
});

}  // namespace Chest
