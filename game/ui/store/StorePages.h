#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/store/StoreController.h"

namespace Quillmoor {

class StoreItemComponent;

// Shows the store's tiles a page at a time. The store opens on the page of the skin worn, and
// the page follows a tile that the random unlock highlights, so the player sees every candidate
// and the one won. The turners wrap round and hide, with the page label, when one page holds
// every tile.
class StorePages : public engine::Component {
 public:
  engine::Ref<StoreController> _storeController;
  int _perPage = 9;
  engine::Ref<engine::GameObject> _previous;
  engine::Ref<engine::GameObject> _next;
  engine::Ref<engine::Text> _pageText;

  int Page() const { return page_; }
  int PageCount() const;
  void NextPage();
  void PreviousPage();

  void OnEnable() override { opened_ = true; }
  void LateUpdate() override;

 private:
  int PerPage() const { return _perPage > 0 ? _perPage : 1; }
  // Shows the tiles of the current page only, the turners and the label.
  void Apply();

  int page_ = 0;
  bool opened_ = true;
  size_t tiles_ = 0;
};

}  // namespace Quillmoor
