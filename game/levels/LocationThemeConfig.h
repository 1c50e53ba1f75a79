#pragma once

#include <memory>
#include <vector>

#include "engine/content/Template.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Object.h"
#include "engine/core/SubtractiveRandom.h"
#include "game/levels/SubTheme.h"

// One theme: the objects that dress a level and the looks (sub-themes) they can take.
class LocationThemeConfig : public engine::Object {
 public:
  using Templates = std::vector<std::shared_ptr<engine::Template>>;

  const std::shared_ptr<engine::Template>& GroundPlane() const { return groundPlane; }
  const Templates& LocationBackground() const { return locationBackground; }
  const Templates& FieldShapes() const { return fieldShapes; }
  const Templates& Decor() const { return decor; }
  const Templates& SpaceObjects() const { return spaceObjects; }

  // One draw each; null, without a draw, when the list is empty.
  const SubTheme* RandomSubTheme(engine::SubtractiveRandom& generator) const;
  const SubTheme* RandomBonusSubTheme(engine::SubtractiveRandom& generator) const;

  static void Describe(engine::TypeBuilder<LocationThemeConfig>& t);

  // For tests and tools that build a theme in code.
  std::shared_ptr<engine::Template> groundPlane;
  Templates locationBackground;
  Templates fieldShapes;
  Templates decor;
  Templates spaceObjects;
  std::vector<SubTheme> subThemes;
  std::vector<SubTheme> bonusSubThemes;
};
