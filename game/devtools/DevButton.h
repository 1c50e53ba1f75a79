#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Template;
}

// Opens the developer settings panel full screen.
class DevButton : public engine::Component {
 public:
  std::shared_ptr<engine::Template> _devPanelPrefab;
  engine::Ref<engine::GameObject> _chestRoom;
  engine::Ref<engine::RectTransform> _fullscreenParent;
  engine::Ref<engine::GameObject> _logger;

  DevButton() { receivesFrameCalls_ = false; }

  void OnClick();
};
