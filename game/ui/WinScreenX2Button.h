#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Quillmoor {

// The gift's stars and the multiplier offered after it opens: a rewarded video brings four
// times the gift more, five times in all.
class WinScreenX2Button : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _x2button;
  engine::Ref<engine::Text> _starsText;
  engine::Ref<engine::Text> _starsMultipleText;
  int32_t _minRange = 20;
  int32_t _maxRange = 60;
  int32_t _stars = 0;

  // Draws a new gift (a multiple of ten), shows it and credits it at once.
  void Init();
  void OnClick();

 private:
  void Receive();
};

}  // namespace Quillmoor
