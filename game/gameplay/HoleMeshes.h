#pragma once

#include <memory>

#include "engine/geometry/Mesh.h"

// The hole rig's own shapes, named for content: "HoleFloor" and "HoleTongue".
class HoleMeshes {
 public:
  static constexpr float kFloorHalfSize = 24.0f;
  static constexpr float kOpeningRadius = 0.9f;

  // The floor plate that moves with the hole: wide enough to cover a whole location wherever
  // the hole goes, with the opening the boxes fall through.
  static std::shared_ptr<engine::Mesh> Floor();
  // The direction indicator: a flat arrow from the origin along +Z, one unit long, so that its
  // Z scale is its length.
  static std::shared_ptr<engine::Mesh> Tongue();
};
