#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace Quillmoor {

// Something the player can own that has an id and a picture.
class IItem {
 public:
  virtual ~IItem() = default;
  virtual const std::string& Id() const = 0;
  virtual const std::shared_ptr<engine::Sprite>& Sprite() const = 0;
};

}  // namespace Quillmoor
