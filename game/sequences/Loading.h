#pragma once

#include "engine/core/Component.h"
#include "game/sequences/ISequence.h"

namespace Quillmoor {

// The start-up composed in content: the gameplay type drawn once, then the steps played in
// order (holding for the privacy policy, starting AppLoading, ...).
class Loading : public engine::Component {
 public:
  static constexpr int kLoadingFrameRate = 300;

  SequenceList _finalSteps;

  void Start() override;
};

}  // namespace Quillmoor
