#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/skins/HoleSettings.h"

namespace engine {
class Button;
}

namespace Quillmoor {

// One tile of the store: a skin's picture with its selection mark and lock.
class StoreItemComponent : public engine::Component {
 public:
  StoreItemComponent() { receivesFrameCalls_ = false; }

  engine::Ref<engine::Image> _holeImage;
  engine::Ref<engine::GameObject> _holeSelect;
  engine::Ref<engine::GameObject> _holeLocked;
  engine::Ref<engine::GameObject> _holeLockedVideo;
  engine::Ref<engine::GameObject> _unlockEffect;
  std::shared_ptr<HoleSettings> _settings;
  // Raised with the skin's id when the tile is clicked.
  engine::Event<std::string> OnClicked;

  const std::shared_ptr<HoleSettings>& Settings() const { return _settings; }
  void SetSettings(std::shared_ptr<HoleSettings> settings) { _settings = std::move(settings); }
  // The tile's button, for the random unlock's highlight.
  engine::Button* TileButton() const;

  void Init();
  // Wears the skin and marks the tile.
  void Select();
  void Deselect();
  bool IsSelected() const;
  // The skin's stored state.
  bool IsLocked() const;
  // Charges the skin's price and unlocks it.
  void Unlock();
  // The same for a skin whose tile is gone, saved at once.
  static void UnlockSkin(const HoleSettings& skin);
  void OnClickedInvoke();
};

}  // namespace Quillmoor
