#include "game/devtools/DevStageSelectionPanel.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SubtractiveRandom.h"
#include "engine/core/World.h"
#include "game/core/GameEvents.h"
#include "game/devtools/DevStageItem.h"
#include "game/flow/CameraController.h"
#include "game/gameplay/GameLocation.h"
#include "game/levels/FieldShape.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LocationThemeConfig.h"
#include "game/levels/LocationsConfig.h"
#include "game/levels/ThemeController.h"

namespace {

// The first live component of this type in the scene, on an active object or not.
template <class T>
T* FindInScene() {
  for (engine::Component* c : engine::World::Get().components())
    if (auto* t = dynamic_cast<T*>(c); t && t->IsAlive() && !t->IsDestroyRequested()) return t;
  return nullptr;
}

}  // namespace

void DevStageSelectionPanel::Awake() {
  if (_backButton) {
    engine::Ref<DevStageSelectionPanel> self(this);
    _backButton->onClick.AddListener([self] {
      if (self) self->Close();
    });
  }
  // The loader builds its levels under its own parent, so the loaded location goes there too.
  if (LevelLoader* loader = FindInScene<LevelLoader>())
    _levelParent = loader->levelParent ? loader->levelParent.get() : loader->transform();
  if (!_locationsConfig) {
    engine::Log::Warning("the stage selection has no locations config");
    return;
  }
  if (!_item) {
    engine::Log::Warning("the stage selection has no list entry template");
    return;
  }
  engine::Transform* content = _content ? _content->transform() : transform();
  for (const std::string& name : LocationNames(*_locationsConfig)) {
    engine::GameObject* go = _item->Instantiate(content);
    DevStageItem* item = go ? go->GetComponent<DevStageItem>() : nullptr;
    if (item == nullptr) continue;
    engine::Ref<DevStageSelectionPanel> self(this);
    item->Setup(name, [self, name] {
      if (self) self->Load(name);
    });
  }
}

std::vector<std::string> DevStageSelectionPanel::LocationNames(const LocationsConfig& config) {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const LocationPool& pool : config.LocationsPools())
    for (const std::string& name : pool.Location())
      if (seen.insert(name).second) names.push_back(name);
  std::stable_sort(names.begin(), names.end());
  return names;
}

void DevStageSelectionPanel::Close() {
  gameObject()->SetActive(false);
}

void DevStageSelectionPanel::Load(const std::string& loc) {
  StartRoutine(LoadRoutine(loc));
}

engine::Routine DevStageSelectionPanel::LoadRoutine(std::string loc) {
  if (!_locationsConfig || !GameEvents::CurrentLevel()) {
    // The level's number themes the location and stays the level's: without a level, nothing
    // is taken away.
    engine::Log::Warning("a stage is loaded only while a level is loaded: " + loc);
    co_return;
  }
  if (engine::Transform* parent = _levelParent.get()) {
    for (GameLocation* old : parent->gameObject()->GetComponentsInChildren<GameLocation>(true))
      engine::Object::Destroy(old->gameObject());
  }
  co_await engine::NextFrame();

  // Read again: the level may have changed during the frame waited.
  const std::shared_ptr<GameLevel> current = GameEvents::CurrentLevel();
  if (!current) co_return;
  const std::string& folder = _locationsConfig->LocationPath();
  auto tmpl = engine::Resources::LoadTemplate(folder.empty() ? loc : folder + "/" + loc);
  GameLocation* location =
      tmpl ? tmpl->Instantiate<GameLocation>(engine::Vector3::zero(),
                                             engine::Quaternion::identity(), _levelParent.get())
           : nullptr;
  if (location == nullptr) {
    engine::Log::Error("location is null: " + loc);
    co_return;
  }
  locationSelected = location;
  location->gameObject()->SetActive(false);

  if (_themesConfig) {
    engine::SubtractiveRandom random(current->LevelNumber);
    random.Next(0, 1);  // the theme index: there is one theme here
    if (const SubTheme* subTheme = _themesConfig->RandomSubTheme(random))
      ThemeController::ApplySubTheme(location->gameObject(), *subTheme);
  }

  auto level = std::make_shared<GameLevel>(current->LevelNumber, false);
  level->Locations.emplace_back(kSelectedPoolIndex, engine::Ref<GameLocation>(location));
  GameEvents::SetStagesComplete(0);
  if (auto* camera = FindInScene<CameraController>())
    camera->InstantMoveToLocation(location->transform()->position());
  GameEvents::SetCurrentLevel(level);
  GameEvents::InvokeLocationStarted(location);

  for (engine::Component* c : engine::World::Get().components()) {
    auto* shape = dynamic_cast<FieldShape*>(c);
    if (shape && shape->IsAlive() && shape->gameObject()->activeInHierarchy()) shape->Follow();
  }
  Close();
}

ENGINE_REGISTER_TYPE_WITH(DevStageSelectionPanel, "DevStageSelectionPanel",
                          [](engine::TypeBuilder<DevStageSelectionPanel>& t) {
                            t.Field("_content", &DevStageSelectionPanel::_content);
                            t.Field("_item", &DevStageSelectionPanel::_item);
                            t.Field("_backButton", &DevStageSelectionPanel::_backButton);
                            t.Field("_locationsConfig", &DevStageSelectionPanel::_locationsConfig);
                            t.Field("_themesConfig", &DevStageSelectionPanel::_themesConfig);
                          });
