#include "game/ui/chest/DemoChestItem.h"

#include "engine/content/TypeBuilder.h"

namespace Chest {

ENGINE_REGISTER_TYPE_WITH(DemoChestItem, "DemoChestItem",
                          [](engine::TypeBuilder<DemoChestItem>& t) {
                            t.Base<ChestPremiumItem>();
                          });

}  // namespace Chest
