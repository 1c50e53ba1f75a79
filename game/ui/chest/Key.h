#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Chest {

// One key icon of the chest room: lit while it can still be spent, dimmed once spent.
class Key : public engine::Component {
 public:
  Key() { receivesFrameCalls_ = false; }

  engine::Ref<engine::Image> _keyEnabled;
  engine::Ref<engine::Image> _keyDisabled;

  void SetActive(bool active);
  // A key still to spend.
  bool IsActive() const;
};

}  // namespace Chest
