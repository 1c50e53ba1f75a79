#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// One entry of the stage list: the location's name and a button that loads it.
class DevStageItem : public engine::Component {
 public:
  engine::Ref<engine::Text> _stageName;
  engine::Ref<engine::Button> _button;

  DevStageItem() { receivesFrameCalls_ = false; }

  void Setup(const std::string& loc, std::function<void()> action);
};
