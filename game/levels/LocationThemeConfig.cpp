#include "game/levels/LocationThemeConfig.h"

#include <string>

#include "game/levels/FieldShape.h"

namespace {
const SubTheme* Draw(const std::vector<SubTheme>& list, engine::SubtractiveRandom& generator) {
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(generator.Next(0, static_cast<int32_t>(list.size())))];
}
}  // namespace

const SubTheme* LocationThemeConfig::RandomSubTheme(engine::SubtractiveRandom& generator) const {
  return Draw(subThemes, generator);
}

const SubTheme* LocationThemeConfig::RandomBonusSubTheme(
    engine::SubtractiveRandom& generator) const {
  return Draw(bonusSubThemes, generator);
}

void LocationThemeConfig::Describe(engine::TypeBuilder<LocationThemeConfig>& t) {
  t.Field("groundPlane", &LocationThemeConfig::groundPlane)
      .Field("locationBackground", &LocationThemeConfig::locationBackground)
      .Field("fieldShapes", &LocationThemeConfig::fieldShapes)
      .Field("decor", &LocationThemeConfig::decor)
      .Field("spaceObjects", &LocationThemeConfig::spaceObjects)
      .Field("subThemes", &LocationThemeConfig::subThemes)
      .Field("bonusSubThemes", &LocationThemeConfig::bonusSubThemes)
      .Check([](const LocationThemeConfig& c, engine::ContentCheck& check) {
        if (!c.groundPlane) check.Problem("groundPlane", "a theme needs a ground plane");
        const std::pair<const char*, const Templates*> needed[] = {
            {"locationBackground", &c.locationBackground}, {"fieldShapes", &c.fieldShapes}};
        for (const auto& [field, list] : needed)
          if (list->empty()) check.Problem(field, "a theme needs at least one");
        if (c.subThemes.empty()) check.Problem("subThemes", "a theme needs a sub-theme");
        if (c.bonusSubThemes.empty())
          check.Problem("bonusSubThemes", "a theme needs a sub-theme for bonus levels");
        for (size_t i = 0; i < c.fieldShapes.size(); ++i)
          if (c.fieldShapes[i] && !c.fieldShapes[i]->RootHas<FieldShape>())
            check.Problem("fieldShapes", "'" + c.fieldShapes[i]->path() + "' has no FieldShape");
      });
}
ENGINE_REGISTER_TYPE(LocationThemeConfig, "LocationThemeConfig");
