/*
 * Places the camera at a location plus a fixed offset, by a tween or at once.
 */
#include "game/flow/CameraController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void CameraController::MoveToLocation(engine::Vector3 loc) {
  // The earlier glide is stopped first, or two tweens would move the same transform.
  if (cameraMovement.IsActive()) cameraMovement.Kill();
  // With the default offset, location (10, 0, 5) puts the camera at (10, 14, -2).
  cameraMovement = engine::Tweens::Move(transform(), loc + positionOffset, 1.0f);
}

void CameraController::InstantMoveToLocation(engine::Vector3 loc) {
  transform()->SetPosition(loc + positionOffset);
}

ENGINE_REGISTER_TYPE_WITH(CameraController, "CameraController",
                          [](engine::TypeBuilder<CameraController>& t) {
                            t.Field("positionOffset", &CameraController::positionOffset);
                          });
