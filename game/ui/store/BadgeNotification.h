#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/store/StoreController.h"

class PrefsValue;

namespace Quillmoor {

// Lights a badge on the way into the store once some locked star skin is affordable. It stays
// lit until the component is enabled again.
class BadgeNotification : public engine::Component {
 public:
  BadgeNotification() { receivesFrameCalls_ = false; }

  engine::Ref<engine::GameObject> _badge;
  engine::Ref<StoreController> _storeController;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Stars_Changed(const int32_t& value);
  void Check();

  PrefsValue* _stars = nullptr;
};

}  // namespace Quillmoor
