#pragma once

#include "engine/core/Component.h"

namespace Quillmoor {

// Records that the player accepted the privacy policy and tells the ad network so. Hiding the
// panel is left to whatever waits for the acceptance.
class AcceptPrivacyPolicyButton : public engine::Component {
 public:
  AcceptPrivacyPolicyButton() { receivesFrameCalls_ = false; }

  void OnClick();
};

}  // namespace Quillmoor
