#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// Turns its object to a starting angle that repeats for the same level and placement and
// changes with the next level.
class RandomStartRotation : public engine::Component {
 public:
  int32_t minAngle = 0;    // inclusive
  int32_t maxAngle = 360;  // exclusive

  // Levels completed plus the object's world Z truncated towards zero.
  int32_t Seed() const;

  void Start() override;
};
