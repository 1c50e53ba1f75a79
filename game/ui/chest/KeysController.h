#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Chest {

// Shows the first n of a row of key objects, for bindings and displays that count keys.
class KeysController : public engine::Component {
 public:
  KeysController() { receivesFrameCalls_ = false; }

  std::vector<engine::Ref<engine::GameObject>> _keys;

  void Initialize(int32_t n);
};

}  // namespace Chest
