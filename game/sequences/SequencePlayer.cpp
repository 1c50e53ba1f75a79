#include "game/sequences/SequencePlayer.h"

namespace Quillmoor {

engine::Routine SequencePlayer::Play(const SequenceList* steps) {
  if (steps == nullptr) co_return;
  for (size_t i = 0; i < steps->size(); ++i) {
    ISequence* step = (*steps)[i].get();
    if (step == nullptr) continue;
    step->Init();
    co_await step->Do();
  }
}

}  // namespace Quillmoor
