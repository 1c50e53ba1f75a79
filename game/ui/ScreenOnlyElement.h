#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/core/AppScreen.h"

namespace Quillmoor {

// Marks an object shown only while one of its screens is current (see
// ScreenOnlyElementsController).
class ScreenOnlyElement : public engine::Component {
 public:
  std::vector<AppScreen> activeScreens;

  ScreenOnlyElement() { receivesFrameCalls_ = false; }
  bool IsActive(AppScreen screen) const;
};

}  // namespace Quillmoor
