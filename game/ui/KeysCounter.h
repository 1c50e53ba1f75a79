#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Quillmoor {

// The row of key slots. It follows the player's keys a moment late, so the slot fills as the
// key's sparkle lands; a burst of changes shows only the last.
class KeysCounter : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Image>> _keys;
  std::shared_ptr<engine::Sprite> _keyCollected;
  std::shared_ptr<engine::Sprite> _keyEmpty;
  // Tints of a filled and an empty slot; unset leaves the slot's own colour, so a row whose
  // two pictures differ in shape alone keeps one tint.
  std::optional<engine::Color> _keyCollectedColor;
  std::optional<engine::Color> _keyEmptyColor;
  float _updateDelay = 0.0f;

  // Fills the first n slots and empties the rest.
  void Show(int32_t n);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Keys_Changed(const int32_t& n);
  void CancelPending();
  engine::Routine DelayedShow(int32_t n);

  engine::RoutineHandle routine_;
};

}  // namespace Quillmoor
