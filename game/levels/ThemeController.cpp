#include "game/levels/ThemeController.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SubtractiveRandom.h"
#include "engine/core/Transform.h"
#include "game/gameplay/GameLocation.h"
#include "game/gameplay/HoleController.h"
#include "game/levels/FieldShape.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LocationThemeConfig.h"
#include "game/levels/LocationsConfig.h"
#include "game/levels/SubTheme.h"
#include "game/levels/SubThemeTarget.h"

namespace {
// Far-off objects: how far past a location they may stand, the chance in 100 of each (a draw
// of 0 to 40 places one) and how far to either side.
constexpr float kSpaceOffsets[] = {50.0f, 75.0f, 100.0f};
constexpr int32_t kSpaceChance = 40;
constexpr int32_t kSpaceHalfWidth = 30;

template <class T>
const T* Pick(const std::vector<T>& list, engine::SubtractiveRandom& random) {
  return &list[static_cast<size_t>(random.Next(0, static_cast<int32_t>(list.size())))];
}
}  // namespace

void ThemeController::Awake() {
  LevelLoader::LevelInstantiated.Join<&ThemeController::LevelLoader_LevelInstantiated>(this);
}

void ThemeController::OnDestroy() {
  LevelLoader::LevelInstantiated.Leave<&ThemeController::LevelLoader_LevelInstantiated>(this);
}

void ThemeController::LevelLoader_LevelInstantiated(const std::shared_ptr<GameLevel>& level) {
  if (!level) return;
  // A dressing still under way belongs to a level that is gone.
  if (dressing_) StopRoutine(dressing_);
  dressing_ = StartRoutine(Dress(level));
}

bool ThemeController::ApplySubTheme(engine::GameObject* object, const SubTheme& subTheme) {
  if (object == nullptr) return true;
  try {
    for (SubThemeTarget* target : object->GetComponentsInChildren<SubThemeTarget>())
      target->ApplySubThemeAsset(subTheme.GetAssetFor(target->Target()));
  } catch (const std::runtime_error& e) {
    engine::Log::Error(e.what());
    return false;
  }
  return true;
}

engine::Vector3 ThemeController::HolePosition() const {
  const HoleController* hole = holeController.get();
  return hole ? hole->HolePosition() : engine::Vector3::zero();
}

engine::GameObject* ThemeController::Place(const std::shared_ptr<engine::Template>& tmpl,
                                           engine::Vector3 at) {
  if (!tmpl) return nullptr;
  return tmpl->Instantiate(at, engine::Quaternion::identity(), transform());
}

engine::Routine ThemeController::Dress(std::shared_ptr<GameLevel> level) {
  co_await DressSteps(level);
  dressed_ = level;
}

engine::Routine ThemeController::DressSteps(std::shared_ptr<GameLevel> level) {
  // Hidden at once, so the old dressing is neither drawn nor listening while it waits to go.
  const std::vector<engine::Transform*> old = transform()->children();
  for (engine::Transform* child : old) {
    child->gameObject()->SetActive(false);
    engine::Object::Destroy(child->gameObject());
  }
  if (themeConfigs.empty() || !locationsConfig) {
    engine::Log::Error("theme controller needs themes and the locations config");
    co_return;
  }

  engine::SubtractiveRandom random(level->LevelNumber);
  const LocationThemeConfig* theme = Pick(themeConfigs, random)->get();
  if (theme == nullptr || theme->FieldShapes().empty() || theme->LocationBackground().empty()) {
    engine::Log::Error("theme has no field shapes or backgrounds");
    co_return;
  }
  const SubTheme* subTheme =
      level->BonusLevel ? theme->RandomBonusSubTheme(random) : theme->RandomSubTheme(random);
  if (subTheme == nullptr) {
    engine::Log::Error(std::string("theme has no ") +
                       (level->BonusLevel ? "bonus sub-themes" : "sub-themes"));
    co_return;
  }
  if (holeController && !ApplySubTheme(holeController->gameObject(), *subTheme)) co_return;
  Place(theme->GroundPlane(), engine::Vector3::zero());

  for (size_t i = 0; i < level->Locations.size(); ++i) {
    if (!DressLocation(*level, i, *theme, *subTheme, random)) co_return;
    if (i == 0) co_await engine::NextFrame();
  }
}

bool ThemeController::DressLocation(const GameLevel& level, size_t i,
                                    const LocationThemeConfig& theme, const SubTheme& subTheme,
                                    engine::SubtractiveRandom& random) {
  const float z = locationsConfig->LocationsDistance() * static_cast<float>(i);
  const engine::Vector3 origin{0.0f, 0.0f, z};
  GameLocation* location = level.Locations[i].Location();

  engine::GameObject* field = Place(*Pick(theme.FieldShapes(), random), origin);
  if (FieldShape* shape = field ? field->GetComponent<FieldShape>() : nullptr)
    shape->InitOnce([this] { return HolePosition(); }, location, i == 0);
  if (!ApplySubTheme(field, subTheme)) return false;

  if (!ApplySubTheme(Place(*Pick(theme.LocationBackground(), random), origin), subTheme))
    return false;
  if (!theme.Decor().empty() &&
      !ApplySubTheme(Place(*Pick(theme.Decor(), random), origin), subTheme))
    return false;

  for (float offset : kSpaceOffsets) {
    if (random.Next(0, 100) > kSpaceChance) continue;
    if (theme.SpaceObjects().empty()) continue;
    const auto& tmpl = *Pick(theme.SpaceObjects(), random);
    const int32_t x = random.Next(-kSpaceHalfWidth, kSpaceHalfWidth);
    Place(tmpl, {static_cast<float>(x), 0.0f, z + offset});
  }

  return location == nullptr || ApplySubTheme(location->gameObject(), subTheme);
}

ENGINE_REGISTER_TYPE_WITH(ThemeController, "ThemeController",
                          [](engine::TypeBuilder<ThemeController>& t) {
                            t.Field("themeConfigs", &ThemeController::themeConfigs)
                                .Field("locationsConfig", &ThemeController::locationsConfig)
                                .Field("holeController", &ThemeController::holeController)
                                .Check([](const ThemeController& c, engine::ContentCheck& check) {
                                  if (c.themeConfigs.empty())
                                    check.Problem("themeConfigs", "no theme to dress levels in");
                                  if (!c.locationsConfig)
                                    check.Problem("locationsConfig",
                                                  "needed for the distance between stages");
                                });
                          });
