#include "game/ui/chest/ChestItem.h"

namespace Chest {

void ChestItem::Describe(engine::TypeBuilder<ChestItem>& t) {
  t.NotCreatable()
      .Field("_id", &ChestItem::_id)
      .Field("_cost", &ChestItem::_cost)
      .Field("_sprite", &ChestItem::_sprite)
      .Method("Clicked", &ChestItem::Clicked);
}

ENGINE_REGISTER_TYPE(ChestItem, "ChestItem");

}  // namespace Chest
