#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/PathAnimation.h"

// A wall that follows an authored path on the floor; the path's height is ignored.
class MovingObstacle : public engine::Component {
 public:
  engine::Ref<engine::PathAnimation> path;
  engine::Ref<engine::Rigidbody> obstacle;

  void Update() override;
};
