#pragma once

#include <string>

#include "engine/content/TypeBuilder.h"
#include "game/sequences/ISequence.h"

namespace Quillmoor {

// Replaces every loaded scene with `_scene`, and ends at once.
class LoadScene : public ISequence {
 public:
  std::string _scene;

  void Init() override {}
  engine::Routine Do() override;

  static void Describe(engine::TypeBuilder<LoadScene>& t);
};

}  // namespace Quillmoor
