#include "game/ui/chest/ChestPremiumItem.h"

#include "engine/content/TypeBuilder.h"

namespace Chest {

void ChestPremiumItem::Unlock() {
  ChestItem::Unlock();
  if (_lockedView) _lockedView->SetActive(false);
  if (_unlockedView) _unlockedView->SetActive(true);
}

ENGINE_REGISTER_TYPE_WITH(ChestPremiumItem, "ChestPremiumItem",
                          [](engine::TypeBuilder<ChestPremiumItem>& t) {
                            t.Base<ChestItem>()
                                .Field("_lockedView", &ChestPremiumItem::_lockedView)
                                .Field("_unlockedView", &ChestPremiumItem::_unlockedView);
                          });

}  // namespace Chest
