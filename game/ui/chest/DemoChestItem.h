#pragma once

#include "game/ui/chest/ChestPremiumItem.h"

namespace Chest {

// A decorative prize for showing the room; it opens as a premium item does. A type of its own
// so content can tell the two kinds apart.
class DemoChestItem : public ChestPremiumItem {};

}  // namespace Chest
