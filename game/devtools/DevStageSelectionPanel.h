#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

class GameLocation;
class LocationThemeConfig;
class LocationsConfig;

namespace engine {
class Template;
}

// Lists every location of the regular pools by name and loads the one picked as the only
// location of the current level.
class DevStageSelectionPanel : public engine::Component {
 public:
  static constexpr int32_t kSelectedPoolIndex = 99999;

  engine::Ref<engine::RectTransform> _content;
  std::shared_ptr<engine::Template> _item;
  engine::Ref<engine::Button> _backButton;
  std::shared_ptr<LocationsConfig> _locationsConfig;
  std::shared_ptr<LocationThemeConfig> _themesConfig;

  static inline engine::Ref<GameLocation> locationSelected;

  DevStageSelectionPanel() { receivesFrameCalls_ = false; }

  void Awake() override;
  void Close();
  void Load(const std::string& loc);

  // The names of every regular pool's locations, each once, sorted.
  static std::vector<std::string> LocationNames(const LocationsConfig& config);
  engine::Transform* LevelParent() const { return _levelParent.get(); }

 private:
  engine::Routine LoadRoutine(std::string loc);

  engine::Ref<engine::Transform> _levelParent;
};
