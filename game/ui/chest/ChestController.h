#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/ui/chest/AddKeysButton.h"
#include "game/ui/chest/ChestData.h"
#include "game/ui/chest/IChestItem.h"
#include "game/ui/chest/Key.h"
#include "game/ui/chest/NextButton.h"
#include "game/ui/chest/NoThanksButton.h"

namespace Chest {

// The chest room. Each opening lays out fresh chests with drawn prizes, shows the best one and
// hands out a batch of keys; each key opens one chest. Spent keys bring the offer of another
// batch for a video, and a way out a moment later; with every chest open only the way out
// remains. Deactivating the object closes the room and removes its chests.
class ChestController : public engine::Component {
 public:
  int32_t _totalChestAmount = 9;
  int32_t _premiumChestAmount = 0;
  std::vector<int32_t> _keysSteps;
  std::vector<engine::Ref<Key>> _keys;
  std::vector<ChestData> _chestsStandard;
  std::vector<ChestData> _chestsPremium;
  engine::Ref<engine::Image> _bestAwardContent;
  engine::Ref<AddKeysButton> _addKeysButton;
  engine::Ref<NoThanksButton> _noThankYouButton;
  float _noThanksDelay = 3.0f;
  engine::Ref<NextButton> _nextButton;
  engine::Ref<engine::GameObject> _content;
  float _delayShowChests = 0.0f;

  void OnEnable() override;
  void OnDisable() override;

  // Deactivates the room's object, which closes it.
  void Close();
  // Starts the next batch of keys.
  void InitKeys();

  // The chests of this visit still alive, in position order.
  std::vector<IChestItem*> ChestItems() const;
  int32_t Iteration() const { return _iteration; }
  // The keys the next batch brings.
  int32_t NextBatchKeys() const;

 private:
  struct Placed {
    engine::Ref<engine::Component> owner;
    IChestItem* item = nullptr;
  };

  void GenerateChests();
  IChestItem* Place(const std::vector<ChestData>& candidates);
  void ShowBestAward();
  void Item_OnClicked(IChestItem* const& item);
  // The end of a batch: the way out, or the offer of more keys.
  void ReactivateAllKeys();
  bool AllOpen() const;
  void StopPendingReveal();
  engine::Routine RevealChests();
  engine::Routine ShowNoThanks(float delay);

  int32_t _iteration = 0;
  std::vector<Placed> _chestItems;
  engine::RoutineHandle _coroutine;
};

}  // namespace Chest
