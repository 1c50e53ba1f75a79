#pragma once

#include <cstdint>
#include <memory>

#include "engine/content/Template.h"

namespace Chest {

// One entry of a prize list: a template carrying a chest item, and its weight in the draw.
struct ChestData {
  std::shared_ptr<engine::Template> _chestItem;
  int32_t _weight = 0;

  const std::shared_ptr<engine::Template>& Item() const { return _chestItem; }
  int32_t Weight() const { return _weight; }
};

}  // namespace Chest
