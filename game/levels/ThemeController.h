#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/levels/GameLevel.h"

class HoleController;
class LocationThemeConfig;
class LocationsConfig;
class SubTheme;
namespace engine {
class GameObject;
class SubtractiveRandom;
class Template;
}  // namespace engine

// Dresses every level the loader announces: a ground plane, and for each location a field
// shape, a background, decor and far-off objects, all in one sub-theme of one theme. Every
// choice is drawn from a generator seeded with the level number, so a level always looks the
// same; only colours meant to vary do.
class ThemeController : public engine::Component {
 public:
  std::vector<std::shared_ptr<LocationThemeConfig>> themeConfigs;
  std::shared_ptr<LocationsConfig> locationsConfig;
  engine::Ref<HoleController> holeController;

  void Awake() override;
  void OnDestroy() override;

  // Gives every sub-theme target on the object and its active descendants the sub-theme's
  // asset for its slot. False, with the error logged, when the sub-theme lacks one.
  static bool ApplySubTheme(engine::GameObject* object, const SubTheme& subTheme);

  // Whether the dressing of this level has ended (completely, or where a configuration error
  // stopped it): nothing more of it is on its way.
  bool Dressed(const std::shared_ptr<GameLevel>& level) const {
    return level != nullptr && dressed_.lock() == level;
  }

 private:
  void LevelLoader_LevelInstantiated(const std::shared_ptr<GameLevel>& level);
  engine::Routine Dress(std::shared_ptr<GameLevel> level);
  engine::Routine DressSteps(std::shared_ptr<GameLevel> level);
  // Location i's field shape, background, decor and far-off objects.
  bool DressLocation(const GameLevel& level, size_t i, const LocationThemeConfig& theme,
                     const SubTheme& subTheme, engine::SubtractiveRandom& random);
  engine::GameObject* Place(const std::shared_ptr<engine::Template>& tmpl, engine::Vector3 at);
  engine::Vector3 HolePosition() const;

  engine::RoutineHandle dressing_;
  // Not owned: an address alone could be a later level's.
  std::weak_ptr<GameLevel> dressed_;
};
