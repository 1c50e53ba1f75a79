#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

// A bumper: the hole bouncing off it leaves faster along its way, with a burst and a kick.
class PushObstacle : public engine::Component {
 public:
  static constexpr int kHoleLayer = 12;

  float force = 3.0f;  // speed added, units per second
  engine::Ref<engine::Animator> animator;

  void OnCollisionEnter(const engine::Collision& collision) override;
};
