#pragma once

#include "engine/core/Routine.h"
#include "game/sequences/ISequence.h"

namespace Quillmoor {

// Runs a list of steps one after another: Init, then Do to its end. A step that never ends
// holds the list there. Start the routine on the component that owns the list, so that the
// list stops with it.
class SequencePlayer {
 public:
  static engine::Routine Play(const SequenceList* steps);
};

}  // namespace Quillmoor
