#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

// The hole's body: launches it, brakes it to a stop every physics step, says whether it counts
// as moving, shapes the direction indicator, and puts the hole back on an entry point.
class HoleMovementController : public engine::Behaviour {
 public:
  // Squared speed (units²/s²) above which the hole counts as moving.
  float speedThresholdSqr = 9.0f;
  // Velocity factor per physics step while braking.
  float slowingRatio = 0.95f;
  // Velocity change per unit of launch vector.
  float speedHole = 0.2f;
  // The indicator; its local Z axis points and stretches.
  engine::Ref<engine::MeshRenderer> directionShow;
  engine::Ref<engine::Rigidbody> rgBody;
  // Base local scale of the indicator.
  engine::Vector3 scaleTongue = engine::Vector3::one();
  // Added to the drag length before it scales the indicator's Z.
  float minScale = 0.0f;
  // The indicator's colour from a light pull to a pull at full power.
  engine::Color weakPowerColor{1.0f, 1.0f, 1.0f, 0.85f};
  engine::Color fullPowerColor{1.0f, 0.35f, 0.2f, 0.9f};

  // Raised after every ResetPosition.
  engine::Event<> OnPositionReset;

  bool Moving() const { return moving_; }

  // Adds (x, 0, y) × speedHole to the hole's velocity, whatever its mass.
  void Move(engine::Vector2 direction);
  // Puts the hole at (x, 0, z) at rest.
  void ResetPosition(engine::Vector3 pos);
  // Turns the indicator by -angle about the vertical and stretches it by the drag length.
  void SetDirection(float angle, float magnitude);
  // Tints the indicator by the share of full power (0..1) the pull gives.
  void ShowPower(float fraction);
  // Shows the indicator scaled to nothing, or hides it.
  void SetDirectionActive(bool active);

  void FixedUpdate() override;

 private:
  engine::Rigidbody* Body();
  engine::MeshRenderer* Indicator();

  bool moving_ = false;
  bool reportedBody_ = false;
  bool reportedIndicator_ = false;
};
