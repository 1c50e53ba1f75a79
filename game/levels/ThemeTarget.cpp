#include "game/levels/ThemeTarget.h"

#include "engine/content/TypeBuilder.h"

std::string ThemeTargetName(ThemeTarget target) {
  switch (target) {
    case ThemeTarget::FieldFloor:
      return "FieldFloor";
    case ThemeTarget::FieldWall:
      return "FieldWall";
    case ThemeTarget::LocationSurroundings1:
      return "LocationSurroundings1";
    case ThemeTarget::LocationSurroundings2:
      return "LocationSurroundings2";
    case ThemeTarget::BoxGoodLight:
      return "BoxGoodLight";
    case ThemeTarget::BoxGoodDark:
      return "BoxGoodDark";
  }
  return std::to_string(static_cast<int32_t>(target));
}

ENGINE_REGISTER_ENUM(ThemeTarget, "ThemeTarget",
                     {{"FieldFloor", ThemeTarget::FieldFloor},
                      {"FieldWall", ThemeTarget::FieldWall},
                      {"LocationSurroundings1", ThemeTarget::LocationSurroundings1},
                      {"LocationSurroundings2", ThemeTarget::LocationSurroundings2},
                      {"BoxGoodLight", ThemeTarget::BoxGoodLight},
                      {"BoxGoodDark", ThemeTarget::BoxGoodDark}});
