#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/chest/ChestItem.h"

namespace Chest {

// A premium-looking decorative prize: opening swaps its locked look for the unlocked one.
class ChestPremiumItem : public ChestItem {
 public:
  engine::Ref<engine::GameObject> _lockedView;
  engine::Ref<engine::GameObject> _unlockedView;

  bool IsAvailable() const override { return true; }
  void Unlock() override;
};

}  // namespace Chest
