#pragma once

#include <string>

#include "engine/content/TypeBuilder.h"
#include "game/sequences/ISequence.h"

namespace Quillmoor {

// Starts unloading `_scene` with every object in it and ends a frame later, not waiting for
// the unload.
class UnLoadSceneAsync : public ISequence {
 public:
  std::string _scene;

  void Init() override {}
  engine::Routine Do() override;

  static void Describe(engine::TypeBuilder<UnLoadSceneAsync>& t);
};

}  // namespace Quillmoor
