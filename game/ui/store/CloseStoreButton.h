#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/store/StoreController.h"

namespace Quillmoor {

// Leaves the store for the main screen.
class CloseStoreButton : public engine::Component {
 public:
  CloseStoreButton() { receivesFrameCalls_ = false; }

  engine::Ref<StoreController> _store;

  void OnClick();
};

}  // namespace Quillmoor
