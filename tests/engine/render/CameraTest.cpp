#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SafeArea.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/loop/Application.h"
#include "engine/render/Camera.h"

using namespace engine;

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    Screen::SetSize(540, 960);
  }
  void TearDown() override {
    World::Get().Reset();
    Screen::Reset();
  }
  static Camera* Make(Vector3 position, Vector3 euler, bool ortho = false) {
    auto* go = GameObject::Create("Camera");
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    auto* c = go->AddComponent<Camera>();
    c->orthographic = ortho;
    return c;
  }
};

TEST_F(CameraTest, LookingDownShowsWorldXToTheRightAndZUpTheScreen) {
  Camera* cam = Make({0, 10, 0}, {90, 0, 0});
  struct Case {
    Vector3 world;
    int dx, dy;  // sign of the offset from the screen's centre
  } cases[] = {
      {{0, 0, 0}, 0, 0}, {{3, 0, 0}, 1, 0},   {{-3, 0, 0}, -1, 0},
      {{0, 0, 3}, 0, 1}, {{0, 0, -3}, 0, -1}, {{2, 0, 2}, 1, 1},
  };
  auto sign = [](float v) { return v > 0.5f ? 1 : (v < -0.5f ? -1 : 0); };
  for (const Case& c : cases) {
    Vector3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_EQ(sign(s.x - 270), c.dx) << c.world.x << "," << c.world.z;
    EXPECT_EQ(sign(s.y - 480), c.dy) << c.world.x << "," << c.world.z;
    EXPECT_NEAR(s.z, 10.0f, 1e-4f);
  }
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
  struct Case {
    const char* name;
    Vector3 position, euler;
    bool ortho;
  } cases[] = {
      {"top-down", {0, 10, 0}, {90, 0, 0}, false},
      {"tilted and turned", {1, 12, -8}, {55, 20, 0}, false},
      {"orthographic", {0, 10, 0}, {90, 0, 0}, true},
  };
  const Vector3 points[] = {{0, 0, 0}, {3, 0, 4}, {-2.5f, 1, 1}, {4, -1, -3}};
  for (const Case& c : cases) {
    World::Get().Reset();
    Camera* cam = Make(c.position, c.euler, c.ortho);
    for (Vector3 p : points) {
      Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
      EXPECT_NEAR(back.x, p.x, 1e-3f) << c.name;
      EXPECT_NEAR(back.y, p.y, 1e-3f) << c.name;
      EXPECT_NEAR(back.z, p.z, 1e-3f) << c.name;

      // The ray through the point's pixel passes through the point.
      Vector3 s = cam->WorldToScreenPoint(p);
      Ray ray = cam->ScreenPointToRay(Vector2{s.x, s.y});
      Vector3 toPoint = p - ray.origin;
      Vector3 off = toPoint - ray.direction * Vector3::Dot(toPoint, ray.direction);
      EXPECT_LT(off.magnitude(), 1e-3f) << c.name;
      EXPECT_GT(Vector3::Dot(toPoint, ray.direction), 0.0f) << c.name;
    }
  }
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithWorldToScreen) {
  // The GL path and the screen-point path must put a point on the same pixel.
  Camera* cam = Make({1, 12, -8}, {55, 20, 0});
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{3, 0, 4}, Vector3{-2, 1, 2}}) {
    Vector3 ndc = (cam->projectionMatrix() * cam->worldToCameraMatrix()).MultiplyPoint(p);
    Vector3 s = cam->WorldToScreenPoint(p);
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 540, s.x, 0.05f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * 960, s.y, 0.05f);
  }
}

TEST_F(CameraTest, MainIsTheActiveCameraOfLowestDepth) {
  Camera* a = Make({}, {});
  Camera* b = Make({}, {});
  b->depth = -1;
  EXPECT_EQ(Camera::main(), b);
  b->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), a);
  a->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, APillarboxedViewMapsTheFieldIntoTheCentredPortraitArea) {
  Camera* cam = Make({1, 12, -8}, {55, 20, 0});
  Vector3 portrait = cam->WorldToScreenPoint({3, 0, 4});
  Screen::SetSize(960, 540);
  SafeArea::SetMaxAspect(540.0f / 960.0f);
  const Rect view = cam->pixelRect();
  EXPECT_EQ(view, (Rect{328, 0, 304, 540}));
  EXPECT_NEAR(cam->aspect(), 304.0f / 540.0f, 1e-6f) << "the portrait picture, not a wide one";
  // The same point, at the same place within the view as on a portrait screen of its size.
  Vector3 s = cam->WorldToScreenPoint({3, 0, 4});
  EXPECT_NEAR((s.x - view.x) / view.width, portrait.x / 540.0f, 2e-3f);
  EXPECT_NEAR((s.y - view.y) / view.height, portrait.y / 960.0f, 2e-3f);
  Vector3 back = cam->ScreenToWorldPoint(s);
  EXPECT_NEAR(back.x, 3.0f, 1e-3f);
  EXPECT_NEAR(back.z, 4.0f, 1e-3f);
  SafeArea::SetMaxAspect(0.0f);
}
