#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quillmoor {

// The continue offer's countdown: whole seconds left on a label and a gear that empties. It
// starts afresh each time its object is shown and hides its object when it runs out; the
// stage stays failed.
class DefeatTimerComponent : public engine::Component {
 public:
  float _timer = 5.0f;
  engine::Ref<engine::Text> _counterText;
  engine::Ref<engine::Image> _gear;
  engine::Ref<engine::GameObject> _continueButton;
  engine::RoutineHandle _enumerator;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Countdown(float from, float to, float duration);
  void DisableTimer();
};

}  // namespace Quillmoor
