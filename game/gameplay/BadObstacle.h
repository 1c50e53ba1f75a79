#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collision.h"

// A hazard: the hole touching it fails the stage, at every new touch.
class BadObstacle : public engine::Component {
 public:
  static constexpr int kHoleLayer = 12;

  void OnCollisionEnter(const engine::Collision& collision) override;
};
