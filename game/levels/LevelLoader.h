#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/Transform.h"
#include "game/levels/GameLevel.h"

class LocationsConfig;

// Turns a level number into a level in the scene: clears the old level, composes the new one,
// instantiates its locations in a row along +Z (inactive) and announces it.
class LevelLoader : public engine::Component {
 public:
  using LevelDelegate = engine::Event<std::shared_ptr<GameLevel>>;

  engine::Ref<engine::Transform> levelParent;
  std::shared_ptr<LocationsConfig> locationsConfig;

  static inline engine::StaticEvent<std::shared_ptr<GameLevel>> LevelLoadStarted;
  static inline engine::StaticEvent<std::shared_ptr<GameLevel>> LevelInstantiated;

  // Asks the loader in the scene, if there is one, to load a level.
  static void RequestLoadLevel(int32_t levelNumber, bool bonus);
  void LoadLevel(int32_t levelNumber, bool bonus);

  void Start() override;
  void OnDestroy() override;

  // Forgets every listener; tests start from here.
  static void ResetEvents();

 private:
  static inline engine::StaticEvent<int32_t, bool> LoadLevelRequest;
  void LoadLevelRequested(const int32_t& levelNumber, const bool& bonus);
  engine::Routine LoadRoutine(int32_t levelNumber, bool bonus);
};
