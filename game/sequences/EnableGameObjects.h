#pragma once

#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/sequences/IEventAction.h"

namespace Quillmoor {

// Shows or hides objects in list order.
class EnableGameObjects : public IEventAction {
 public:
  std::vector<engine::Ref<engine::GameObject>> _gameObjects;
  bool _enable = false;

  void Do() override;

  static void Describe(engine::TypeBuilder<EnableGameObjects>& t);
};

}  // namespace Quillmoor
