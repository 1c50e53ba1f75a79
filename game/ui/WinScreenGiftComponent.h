#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/sequences/ISequence.h"

namespace Quillmoor {

// Plays the gift's step lists: one as the gift is shown, one as it opens. Two lists started
// one after the other run side by side; both stop when the gift's object is hidden.
class WinScreenGiftComponent : public engine::Component {
 public:
  SequenceList _showGiftSequences;
  SequenceList _openGiftSequences;

  void ShowGift();
  void OpenGift();
  engine::Routine PlaySequence(const SequenceList* list);
};

}  // namespace Quillmoor
