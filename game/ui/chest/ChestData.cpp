#include "game/ui/chest/ChestData.h"

#include "engine/data/TypeBuilder.h"
#include "game/ui/chest/IChestItem.h"

namespace Chest {

ENGINE_REGISTER_TYPE_WITH(ChestData, "ChestData", [](engine::TypeBuilder<ChestData>& t) {
  t.Field("_chestItem", &ChestData::_chestItem)
      .Field("_weight", &ChestData::_weight)
      .Check([](const ChestData& d, engine::ContentCheck& c) {
        if (!d._chestItem) c.Problem("_chestItem", "a prize needs a template");
        if (d._weight < 0) c.Problem("_weight", "a weight is 0 or more");
      });
});

}  // namespace Chest
