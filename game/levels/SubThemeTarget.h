#pragma once

#include "engine/core/Component.h"
#include "game/levels/SubThemeAsset.h"
#include "game/levels/ThemeTarget.h"

// A part of a dressed object that takes one slot of the level's sub-theme.
class SubThemeTarget : public engine::Component {
 public:
  ThemeTarget target = ThemeTarget::FieldFloor;

  ThemeTarget Target() const { return target; }
  virtual void ApplySubThemeAsset(const SubThemeAsset& asset) = 0;
};
