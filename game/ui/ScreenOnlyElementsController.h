#pragma once

#include "engine/core/Component.h"
#include "game/core/ScreenAction.h"
#include "game/core/ScreenInfo.h"

namespace Quillmoor {

class ScreenOnlyElement;

// Shows each screen-only element in its hierarchy while one of its screens is current. A
// popup adds its elements over the screen below and removes them when popped; any other change
// replaces the set.
class ScreenOnlyElementsController : public engine::Component {
 public:
  ScreenOnlyElementsController() { receivesFrameCalls_ = false; }
  void Awake() override;

  static void ScreenChanged(ScreenOnlyElement& element, const ScreenInfo& screenOld,
                            const ScreenInfo& screenNew, ScreenAction action);
};

}  // namespace Quillmoor
