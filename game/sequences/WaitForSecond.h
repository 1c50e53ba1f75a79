#pragma once

#include <cstdint>

#include "engine/content/TypeBuilder.h"
#include "game/sequences/ISequence.h"

namespace Quillmoor {

// Waits whole seconds of game time; 0 still waits until the next frame.
class WaitForSecond : public ISequence {
 public:
  int32_t _time = 0;

  void Init() override {}
  engine::Routine Do() override;

  static void Describe(engine::TypeBuilder<WaitForSecond>& t);
};

}  // namespace Quillmoor
