#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/store/StoreController.h"

class PrefsValue;

namespace Quillmoor {

// The random unlock: it highlights every affordable locked star skin once, in a random order
// and ever faster, and the last one highlighted is won for its price. The button shows the
// cheapest locked star skin's price and is greyed while it cannot be paid; with no star skin
// left it goes away.
class OpenStoreItemButton : public engine::Component {
 public:
  OpenStoreItemButton() { receivesFrameCalls_ = false; }

  engine::Ref<StoreController> _storeController;
  engine::Ref<engine::Text> _textStars;
  engine::Ref<engine::Text> _textOpen;
  engine::Ref<engine::Image> _starImage;
  float _firstPause = 0.5f;
  float _decreasePauseStep = 0.1f;

  void OnEnable() override;
  void OnDisable() override;

  void OnClick();
  void UpdateInfo();
  bool Running() const { return static_cast<bool>(_coroutine); }

 private:
  void Stars_Changed(const int32_t& value);
  engine::Routine RandomUnlock(std::vector<engine::Ref<StoreItemComponent>> candidates);

  PrefsValue* _info = nullptr;
  engine::RoutineHandle _coroutine;
};

}  // namespace Quillmoor
