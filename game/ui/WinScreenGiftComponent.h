#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/sequences/ISequence.h"

namespace Quillmoor {

// Plays the gift's step lists: one as the gift is shown, one as it opens. Two lists started
// one after the other run side by side; both stop when the gift's object is hidden. A list
// asked for while the gift is being shown (the screen opening around it) starts as soon as
// the gift itself is enabled.
class WinScreenGiftComponent : public engine::Component {
 public:
  SequenceList _showGiftSequences;
  SequenceList _openGiftSequences;

  void ShowGift();
  void OpenGift();
  engine::Routine PlaySequence(const SequenceList* list);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Play(const SequenceList* list);

  std::vector<const SequenceList*> pending_;
};

}  // namespace Quillmoor
