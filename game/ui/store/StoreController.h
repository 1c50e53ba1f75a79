#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/skins/HoleSettings.h"
#include "game/ui/store/StoreItemComponent.h"

namespace Quillmoor {

// The skin store: a tile per skin on offer, rebuilt from the stored state at every opening.
// A click on an owned skin's tile wears it.
class StoreController : public engine::Component {
 public:
  StoreController() { receivesFrameCalls_ = false; }

  std::vector<std::shared_ptr<HoleSettings>> _items;
  std::shared_ptr<engine::Template> _storeItem;
  engine::Ref<engine::GameObject> _parent;
  engine::Ref<engine::GameObject> _view;

  // The tiles of the current opening, alive ones only.
  std::vector<StoreItemComponent*> StoreItems() const;
  const std::vector<std::shared_ptr<HoleSettings>>& Items() const { return _items; }

  void Initialize();
  void Close();
  // Deactivates the store's own object.
  void CloseStore();
  // Whether some locked star skin costs no more than the stars owned.
  bool IsStoreObjectCanBuy() const;
  // The skins on offer, in order, that are locked and unlocked with stars.
  std::vector<std::shared_ptr<HoleSettings>> GetLockedStoreItems() const;

 private:
  void StoreItem_OnClicked(const std::string& id);

  std::vector<engine::Ref<StoreItemComponent>> _storeItems;
};

}  // namespace Quillmoor
