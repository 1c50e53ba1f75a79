#pragma once

#include "engine/content/TypeBuilder.h"
#include "game/sequences/ISequence.h"

namespace Quillmoor {

class WaitOneFrame : public ISequence {
 public:
  void Init() override {}
  engine::Routine Do() override;

  static void Describe(engine::TypeBuilder<WaitOneFrame>& t);
};

}  // namespace Quillmoor
