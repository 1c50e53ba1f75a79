#include "game/ui/store/StoreController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/PlayerInfoPrefs.h"

namespace Quillmoor {

std::vector<StoreItemComponent*> StoreController::StoreItems() const {
  std::vector<StoreItemComponent*> out;
  for (const auto& tile : _storeItems)
    if (tile && !tile->IsDestroyRequested()) out.push_back(tile.get());
  return out;
}

void StoreController::Initialize() {
  _storeItems.clear();
  if (!_storeItem) {
    engine::Log::Error("StoreController: no tile template on " + name());
  } else {
    engine::Transform* parent = _parent ? _parent->transform() : transform();
    for (const auto& skin : _items) {
      if (!skin) continue;
      engine::GameObject* go = _storeItem->Instantiate(parent);
      auto* tile = go ? go->GetComponent<StoreItemComponent>() : nullptr;
      if (tile == nullptr) {
        engine::Log::Error("StoreController: the tile template has no StoreItemComponent");
        if (go) engine::Object::Destroy(go);
        break;
      }
      tile->SetSettings(skin);
      tile->OnClicked.Join<&StoreController::StoreItem_OnClicked>(this);
      tile->Init();
      _storeItems.push_back(tile);
    }
  }
  if (_view) _view->SetActive(true);
}

void StoreController::Close() {
  if (_view) _view->SetActive(false);
  for (auto& tile : _storeItems) {
    if (!tile) continue;
    tile->OnClicked.Leave<&StoreController::StoreItem_OnClicked>(this);
    engine::Object::Destroy(tile->gameObject());
  }
}

void StoreController::CloseStore() {
  gameObject()->SetActive(false);
}

std::vector<std::shared_ptr<HoleSettings>> StoreController::GetLockedStoreItems() const {
  std::vector<std::shared_ptr<HoleSettings>> out;
  for (const auto& skin : _items)
    if (skin && skin->VideoAdsCount() <= 0 && PlayerInfoPrefs::StoreItem(*skin).IsLocked())
      out.push_back(skin);
  return out;
}

bool StoreController::IsStoreObjectCanBuy() const {
  int32_t stars = PlayerInfoPrefs::Stars().Value();
  for (const auto& skin : GetLockedStoreItems())
    if (skin->IsLocked() && skin->Price() <= stars) return true;
  return false;
}

void StoreController::StoreItem_OnClicked(const std::string& id) {
  StoreItemComponent* target = nullptr;
  for (StoreItemComponent* tile : StoreItems()) {
    if (tile->Settings()->Id() == id) {
      target = tile;
      break;
    }
  }
  if (target == nullptr) {
    engine::Log::Error("Selected hole is empty");
    return;
  }
  if (target->IsLocked()) return;
  for (StoreItemComponent* tile : StoreItems())
    if (tile->IsSelected()) tile->Deselect();
  target->Select();
}

ENGINE_REGISTER_TYPE_WITH(StoreController, "StoreController",
                          [](engine::TypeBuilder<StoreController>& t) {
                            t.Field("_items", &StoreController::_items)
                                .Field("_storeItem", &StoreController::_storeItem)
                                .Field("_parent", &StoreController::_parent)
                                .Field("_view", &StoreController::_view)
                                .Method("CloseStore", &StoreController::CloseStore)
                                .Check([](const StoreController& s, engine::ContentCheck& c) {
                                  if (!s._storeItem)
                                    c.Problem("_storeItem", "the tile template");
                                  else if (!s._storeItem->RootHas<StoreItemComponent>())
                                    c.Problem("_storeItem",
                                              "the tile's root has no StoreItemComponent");
                                });
                          });

}  // namespace Quillmoor
