#include "game/ui/store/BadgeNotification.h"

#include "engine/content/TypeBuilder.h"
#include "game/core/PlayerInfoPrefs.h"

namespace Quillmoor {

void BadgeNotification::OnEnable() {
  if (_badge) _badge->SetActive(false);
  _stars = &PlayerInfoPrefs::Stars();
  _stars->Changed.Join<&BadgeNotification::Stars_Changed>(this);
  Check();
}

void BadgeNotification::OnDisable() {
  if (_stars) _stars->Changed.Leave<&BadgeNotification::Stars_Changed>(this);
}

void BadgeNotification::Stars_Changed(const int32_t&) {
  Check();
}

void BadgeNotification::Check() {
  if (_badge && _storeController && _storeController->IsStoreObjectCanBuy())
    _badge->SetActive(true);
}

ENGINE_REGISTER_TYPE_WITH(BadgeNotification, "BadgeNotification",
                          [](engine::TypeBuilder<BadgeNotification>& t) {
                            t.Field("_badge", &BadgeNotification::_badge)
                                .Field("_storeController", &BadgeNotification::_storeController);
                          });

}  // namespace Quillmoor
