#pragma once

#include "engine/core/Component.h"
#include "game/sequences/ISequence.h"

namespace Quillmoor {

// Plays the bonus-level announcement's steps each time the announcement is shown.
class ShowCrownBonusLevel : public engine::Component {
 public:
  SequenceList _steps;

  void OnEnable() override;
};

}  // namespace Quillmoor
