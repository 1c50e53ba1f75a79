#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

// Moves the camera from location to location, keeping a fixed offset from the location.
class CameraController : public engine::Component {
 public:
  engine::Vector3 positionOffset{0.0f, 14.0f, -7.0f};
  engine::Tween cameraMovement;

  // Glides there over one second, from wherever the camera is now.
  void MoveToLocation(engine::Vector3 loc);
  // Jumps there; a glide under way is left running.
  void InstantMoveToLocation(engine::Vector3 loc);
};
