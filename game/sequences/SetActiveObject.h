#pragma once

#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/sequences/ISequence.h"

namespace Quillmoor {

// Shows or hides objects in list order, then waits a frame.
class SetActiveObject : public ISequence {
 public:
  std::vector<engine::Ref<engine::GameObject>> _objects;
  bool _setActive = false;

  void Init() override {}
  engine::Routine Do() override;

  static void Describe(engine::TypeBuilder<SetActiveObject>& t);
};

}  // namespace Quillmoor
