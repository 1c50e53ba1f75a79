#pragma once

#include <cstdint>
#include <string>

// The slots of a sub-theme: which part of the dressing an asset is for.
enum class ThemeTarget : int32_t {
  FieldFloor = 0,
  FieldWall = 1,
  LocationSurroundings1 = 2,
  LocationSurroundings2 = 3,
  BoxGoodLight = 4,
  BoxGoodDark = 5,
};

// The slot's name as content writes it ("FieldWall"); its number for a value outside the list.
std::string ThemeTargetName(ThemeTarget target);
