#pragma once

#include "engine/core/Component.h"

namespace Quillmoor {

// The way into the store.
class OpenStoreButton : public engine::Component {
 public:
  OpenStoreButton() { receivesFrameCalls_ = false; }

  // Pushes the store screen, announced, not as a popup.
  void OnClick();
};

}  // namespace Quillmoor
