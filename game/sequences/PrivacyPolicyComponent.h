#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Quillmoor {

// Puts up the privacy-policy panel; its own buttons record the acceptance.
class PrivacyPolicyComponent : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _privacy;

  void Show();
};

}  // namespace Quillmoor
