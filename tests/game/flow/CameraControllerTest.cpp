/*
 * Checks the two ways CameraController reaches a target: a glide spread over frames and a jump
 * applied at once. Each arrival is expected at the target plus positionOffset, with the tilt
 * unchanged.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "game/flow/CameraController.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class CameraControllerTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    camera = GameObject::Create("Camera")->AddComponent<CameraController>();
    camera->positionOffset = {0, 10, -5};
    camera->transform()->SetRotation(tilt);
  }

  Vector3 Position() const { return camera->transform()->position(); }
  static void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_LT(Vector3::Distance(a, b), 1e-3f) << a.x << " " << a.y << " " << a.z;
  }

  const Quaternion tilt = Quaternion::Euler(60, 0, 0);
  const Vector3 a{20, 0, 0}, b{0, 0, 40};
  const Vector3 offset{0, 10, -5};
  CameraController* camera = nullptr;
};

}  // namespace

TEST_F(CameraControllerTest, AGlideCalledMidwayStartsAFullSecondFromWhereTheCameraIs) {
  camera->MoveToLocation(a);
  Frames(30);
  const Vector3 midway = Position();
  // The camera must be clear of both ends here, or the redirect below would not be tested on a
  // glide in progress.
  ASSERT_GT(Vector3::Distance(midway, offset), 1.0f);
  ASSERT_GT(Vector3::Distance(midway, a + offset), 1.0f);

  camera->MoveToLocation(b);
  ExpectNear(Position(), midway);  // the first glide is dropped where it stands, not finished

  const Vector3 path = b + offset - midway;
  for (int frame = 0; frame < 55; ++frame) {
    Frame();
    // Straight from the midway point towards the new target.
    Vector3 along = Position() - midway;
    // The cross product is the path's length times the distance from the line, so this allows at
    // most 0.01 units to either side.
    EXPECT_LT(Vector3::Cross(along, path).magnitude(), 1e-2f * path.magnitude()) << frame;
  }
  // Still travelling after 55 frames and arrived after 65: the new glide gets its full time, not
  // what the first had left.
  EXPECT_GT(Vector3::Distance(Position(), b + offset), 1e-2f) << "arrived before a second";
  Frames(10);
  ExpectNear(Position(), b + offset);
  EXPECT_FALSE(camera->cameraMovement.IsActive());
  EXPECT_EQ(camera->transform()->rotation(), tilt);
}

TEST_F(CameraControllerTest, AJumpLeavesTheGlideRunning) {
  camera->MoveToLocation(a);
  Frames(15);
  camera->InstantMoveToLocation(b);
  ExpectNear(Position(), b + offset);
  EXPECT_TRUE(camera->cameraMovement.IsActive());
  // The glide goes on setting the position in later frames, so the camera still ends at its target
  // and the jump is overridden.
  Frames(60);
  ExpectNear(Position(), a + offset);
  EXPECT_EQ(camera->transform()->rotation(), tilt);
}
