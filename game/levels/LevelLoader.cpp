#include "game/levels/LevelLoader.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/gameplay/GameLocation.h"
#include "game/levels/LocationsConfig.h"

void LevelLoader::RequestLoadLevel(int32_t levelNumber, bool bonus) {
  LoadLevelRequest.Raise(levelNumber, bonus);
}

void LevelLoader::ResetEvents() {
  LoadLevelRequest.Clear();
  LevelLoadStarted.Clear();
  LevelInstantiated.Clear();
}

void LevelLoader::Start() {
  LoadLevelRequest.Join<&LevelLoader::LoadLevelRequested>(this);
  RequestLoadLevel(PlayerInfoPrefs::NextLevel(), false);
}

void LevelLoader::OnDestroy() {
  LoadLevelRequest.Leave<&LevelLoader::LoadLevelRequested>(this);
}

void LevelLoader::LoadLevelRequested(const int32_t& levelNumber, const bool& bonus) {
  LoadLevel(levelNumber, bonus);
}

void LevelLoader::LoadLevel(int32_t levelNumber, bool bonus) {
  StartRoutine(LoadRoutine(levelNumber, bonus));
}

engine::Routine LevelLoader::LoadRoutine(int32_t levelNumber, bool bonus) {
  auto level = std::make_shared<GameLevel>(levelNumber, bonus);
  LevelLoadStarted.Raise(level);

  std::vector<engine::Ref<engine::GameObject>> old;
  if (engine::Transform* parent = levelParent.get()) {
    for (GameLocation* location :
         parent->gameObject()->GetComponentsInChildren<GameLocation>(true)) {
      old.emplace_back(location->gameObject());
      engine::Object::Destroy(location->gameObject());
    }
  }
  // Normally one frame. A request made between frames is resumed before that frame's
  // destruction, so wait until the old level is really gone before building beside it.
  do {
    co_await engine::NextFrame();
  } while (std::any_of(old.begin(), old.end(), [](const auto& o) { return bool(o); }));

  if (!locationsConfig) {
    engine::Log::Error("level loader has no locations config");
    engine::Application::QuitWithFailure();
    co_return;
  }
  std::vector<LocationsConfig::ComposedLocation> composed;
  for (auto&& pair : locationsConfig->LocationsForLevel(
           levelNumber,
           [](int32_t poolLvl) { return PlayerInfoPrefs::AvailableLocations(poolLvl); }, bonus))
    composed.push_back(pair);

  const float distance = locationsConfig->LocationsDistance();
  const std::string& folder = locationsConfig->LocationPath();
  int position = 0;
  for (const auto& [indexInPool, name] : composed) {
    std::string path = folder.empty() ? name : folder + "/" + name;
    auto tmpl = engine::Resources::LoadTemplate(path);
    GameLocation* location = nullptr;
    if (tmpl) {
      location =
          tmpl->Instantiate<GameLocation>({0.0f, 0.0f, distance * static_cast<float>(position)},
                                          engine::Quaternion::identity(), levelParent.get());
    }
    if (location == nullptr) {
      // Left out, and play goes on with the rest: the flow needs one started location per
      // entry. A failed load has already logged why, naming the file.
      engine::Log::Error("location is null: " + name);
      continue;
    }
    location->gameObject()->SetActive(false);
    level->Locations.emplace_back(indexInPool, engine::Ref<GameLocation>(location));
    ++position;
    co_await engine::EndOfFrame();
  }

  if (level->Locations.empty()) {
    // Waiting would wait for ever: no later frame brings a location.
    engine::Log::Error("level " + std::to_string(levelNumber) + " has no location to play");
    engine::Application::QuitWithFailure();
    co_return;
  }
  LevelInstantiated.Raise(level);
}

ENGINE_REGISTER_TYPE_WITH(LevelLoader, "LevelLoader", [](engine::TypeBuilder<LevelLoader>& t) {
  t.Field("levelParent", &LevelLoader::levelParent)
      .Field("locationsConfig", &LevelLoader::locationsConfig);
});
