#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Quillmoor {

// Opens the privacy policy in the system browser.
class OpenPrivacyPolicyButton : public engine::Component {
 public:
  std::string _url;

  OpenPrivacyPolicyButton() { receivesFrameCalls_ = false; }

  void OnClick();
};

}  // namespace Quillmoor
