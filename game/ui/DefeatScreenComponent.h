#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Quillmoor {

// Opens the defeat screen: the countdown starts at once, the give-up button comes a moment
// later.
class DefeatScreenComponent : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _noThanksButton;
  engine::Ref<engine::GameObject> _counter;
  float _showNoThanksButtonDelay = 2.0f;

  void OnEnable() override;

 private:
  engine::Routine ShowNoThanksButton(float delay);
};

}  // namespace Quillmoor
