#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

// A bar that spins at a steady speed, about the vertical or about world Z.
class RotateObstacle : public engine::Component {
 public:
  static constexpr float FullCircle = 360.0f;

  float speed = 90.0f;  // degrees per second; negative turns the other way
  engine::Ref<engine::Rigidbody> obstacle;
  bool vertical = false;
  // A positive speed keeps it in (0, 360]; a negative one lets it fall without wrapping.
  float angle = 0.0f;

  void Update() override;
};
