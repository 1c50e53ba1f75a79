#pragma once

#include "engine/core/Component.h"

namespace Quillmoor {

// Continues the failed stage for a rewarded video, also when the video ends after the
// countdown ran out.
class DefeatScreenContinue : public engine::Component {
 public:
  void OnClick();
};

}  // namespace Quillmoor
