#include "game/ui/chest/ChestData.h"

#include "engine/content/TypeBuilder.h"
#include "game/ui/chest/ChestHole.h"
#include "game/ui/chest/ChestItem.h"
#include "game/ui/chest/ChestStars.h"

namespace Chest {

ENGINE_REGISTER_TYPE_WITH(ChestData, "ChestData", [](engine::TypeBuilder<ChestData>& t) {
  t.Field("_chestItem", &ChestData::_chestItem)
      .Field("_weight", &ChestData::_weight)
      .Check([](const ChestData& d, engine::ContentCheck& c) {
        if (!d._chestItem) {
          c.Problem("_chestItem", "a prize needs a template");
        } else if (!d._chestItem->RootHas<ChestStars>() && !d._chestItem->RootHas<ChestHole>() &&
                   !d._chestItem->RootHas<ChestItem>()) {
          c.Problem("_chestItem", "the template's root carries no chest prize");
        }
        if (d._weight < 0) c.Problem("_weight", "a weight is 0 or more");
      });
});

}  // namespace Chest
