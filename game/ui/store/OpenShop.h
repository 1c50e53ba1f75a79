#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/store/StoreController.h"

namespace Quillmoor {

// Builds the store's tiles while the store screen shows.
class OpenShop : public engine::Component {
 public:
  OpenShop() { receivesFrameCalls_ = false; }

  engine::Ref<StoreController> _storeController;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Quillmoor
