#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Light.h"
#include "tests/engine/render/OffscreenTest.h"

using namespace engine;

class LightingTest : public OffscreenTest {};

// A light at 45 degrees from straight down towards +Z puts a 2-high box's shadow on the floor
// on its +Z side, about 2 long.
TEST_F(LightingTest, ABoxShadowsTheFloorOnTheSideAwayFromTheLight) {
  struct Case {
    Light::Shadows shadows;
    bool shadowed;
  };
  for (Case c : {Case{Light::Shadows::Soft, true}, Case{Light::Shadows::Hard, true},
                 Case{Light::Shadows::None, false}}) {
    SCOPED_TRACE(static_cast<int>(c.shadows));
    World::Get().Reset();
    Camera* cam = TopDownCamera(14.0f);
    auto* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({45, 0, 0});
    ASSERT_GT(sun->transform()->forward().z, 0.5f) << "light must travel towards +Z";
    Light* light = sun->AddComponent<Light>();
    light->shadows = c.shadows;
    Shape("Quad", MakeMaterial("Lit", {0.8f, 0.8f, 0.8f, 1}), {0, 0, 0}, {30, 1, 30});
    Shape("Cube", MakeMaterial("Lit", {0.9f, 0.2f, 0.2f, 1}), {0, 1, 0}, {1, 2, 1});

    auto image = Frame();
    auto floorAt = [&](Vector3 w) {
      Vector3 s = cam->WorldToScreenPoint(w);
      return Luminance(Pixel(*image, s.x, s.y));
    };
    float behind = floorAt({0, 0, 1.4f});
    float open = floorAt({3, 0, 1.4f});
    float lightSide = floorAt({0, 0, -1.4f});
    EXPECT_GT(open, 0.3f);
    EXPECT_NEAR(lightSide, open, 0.05f) << "shadow on the lit side";
    if (c.shadowed)
      EXPECT_LT(behind, open * 0.8f) << "no shadow behind the box";
    else
      EXPECT_NEAR(behind, open, 0.05f) << "a shadow with shadows off";
  }
}

// An edge seen at a slant covers part of its boundary pixels; only multisampling shows that.
TEST_F(LightingTest, MultisamplingBlendsColoursAlongAnEdge) {
  Camera* cam = TopDownCamera();
  GameObject* box = Shape("Cube", MakeMaterial("Unlit", Color::red()), {0, 0, 0}, {4, 1, 4});
  box->transform()->SetEulerAngles({0, 27, 0});
  auto blended = [&] {
    auto image = Frame();
    Vector3 c = cam->WorldToScreenPoint(Vector3::zero());
    int count = 0;
    for (int y = -120; y <= 120; ++y)
      for (int x = -120; x <= 120; ++x) {
        float r = Pixel(*image, c.x + static_cast<float>(x), c.y + static_cast<float>(y)).r;
        if (r > 0.1f && r < 0.9f) ++count;
      }
    return count;
  };
  RenderSettings::antiAliasing = 1;
  EXPECT_EQ(blended(), 0);
  RenderSettings::antiAliasing = 4;
  EXPECT_GT(blended(), 100);
  EXPECT_GE(renderer().samples(), 2);
}
