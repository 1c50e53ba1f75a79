#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "support/TempDir.h"
#include "tests/engine/render/OffscreenTest.h"

using namespace engine;

namespace {

// A stage as the game lays one out: a floor with an opening and a pit under it.
struct Stage {
  Camera* camera = nullptr;
  Vector3 openingCentre{-2, 0, -2};
  float openingRadius = 1.0f;
};

const Color kFloor{0.25f, 0.75f, 0.3f, 1};
const Color kBox{0.9f, 0.15f, 0.1f, 1};

}  // namespace

class RenderSystemTest : public OffscreenTest {
 protected:
  Stage BuildStage() {
    Stage s;
    s.camera = TopDownCamera();
    Shape("Quad", MakeMaterial("Lit/CutByOpening", kFloor), {0, 0, 0}, {20, 1, 20});
    float d = s.openingRadius * 2;
    Shape("Disc", MakeMaterial("OpeningMask", Color::white()), s.openingCentre, {d, 1, d});
    Shape("Cylinder", MakeMaterial("Lit/InsideOpening", {0.2f, 0.2f, 0.25f, 1}),
          s.openingCentre + Vector3{0, -1, 0}, {d, 2, d});
    return s;
  }
};

TEST_F(RenderSystemTest, FloorBoxOpeningAndTextShowWhereTheCameraPutsThem) {
  Stage stage = BuildStage();
  // Right of the centre and up the screen: a mirrored view would show floor here.
  Vector3 boxAt{2.5f, 0.5f, 1.5f};
  Shape("Cube", MakeMaterial("Lit", kBox), boxAt, Vector3::one());
  auto font = Font::Default();
  ASSERT_NE(font, nullptr);
  const Rect textRect{10, kHeight - 70.0f, kWidth - 20.0f, 60};
  renderer().AddCanvasPainter(0, [&](CanvasDrawList& list) {
    list.DrawText(*font, "LEVEL 12", textRect, 40, Color::white(), TextAnchor::MiddleCenter);
  });

  auto image = Frame();
  ASSERT_EQ(image->width(), kWidth);
  ASSERT_EQ(image->height(), kHeight);
  const Camera& cam = *stage.camera;
  auto at = [&](Vector3 world) {
    Vector3 s = cam.WorldToScreenPoint(world);
    return Pixel(*image, s.x, s.y);
  };

  Color floor = at({3, 0, -4});
  EXPECT_GT(floor.g, floor.r + 0.2f);
  EXPECT_GT(floor.g, floor.b + 0.2f);

  Vector3 top = cam.WorldToScreenPoint(boxAt + Vector3{0, 0.5f, 0});
  EXPECT_GT(top.x, kWidth * 0.5f);
  EXPECT_GT(top.y, kHeight * 0.5f);
  Color box = at(boxAt + Vector3{0, 0.5f, 0});
  EXPECT_GT(box.r, box.g + 0.3f);

  float inside = Luminance(at(stage.openingCentre));
  for (Vector3 dir : {Vector3{1, 0, 0}, Vector3{-1, 0, 0}, Vector3{0, 0, 1}, Vector3{0, 0, -1}}) {
    float around = Luminance(at(stage.openingCentre + dir * (stage.openingRadius * 1.4f)));
    EXPECT_LT(inside, around * 0.6f)
        << "opening not darker than the floor towards " << dir.x << "," << dir.z;
  }

  // Glyphs, not a filled box: some but not most pixels of the text's box are white.
  int white = 0, total = 0;
  for (float y = textRect.yMin(); y < textRect.yMax(); ++y)
    for (float x = textRect.xMin(); x < textRect.xMax(); ++x, ++total)
      if (Luminance(Pixel(*image, x, y)) > 0.9f) ++white;
  EXPECT_GT(white, total / 50);
  EXPECT_LT(white, total / 2);
}

// Bands of rows must add up to the frame one buffer draws: each band's viewport, scissor,
// shadow map, stencil openings and canvas line up with the rows it is copied into.
TEST_F(RenderSystemTest, AFrameDrawnInBandsMatchesOneDrawnWhole) {
  Stage stage = BuildStage();
  auto* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({50, 30, 0});
  sun->AddComponent<Light>();
  // Boxes from the top of the view to the bottom, across every band's edge, one tilted.
  for (float z = -7; z <= 7; z += 2.0f)
    Shape("Cube", MakeMaterial("Lit", kBox), {z * 0.3f, 0.5f, z}, Vector3::one())
        ->transform()
        ->SetEulerAngles({0, z * 7, 0});
  auto font = Font::Default();
  ASSERT_NE(font, nullptr);
  renderer().AddCanvasPainter(0, [&](CanvasDrawList& list) {
    list.DrawRect({20, 100, 60, 300}, {0.1f, 0.3f, 0.9f, 0.7f});
    list.DrawText(*font, "BANDS", {0, 200, kWidth, 80}, 48, Color::white(),
                  TextAnchor::MiddleCenter);
  });

  auto whole = Frame();
  ASSERT_EQ(renderer().lastFrameStats().bands, 1);
  // A budget a quarter of the buffers' size: the most bands four samples allow.
  RenderSettings::multisampleBudgetBytes = 8ll * kWidth * kHeight * 4 / 4 - 1;
  auto banded = Frame();
  ASSERT_GE(renderer().samples(), 2);
  ASSERT_EQ(renderer().lastFrameStats().bands, 4);

  int differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Color a = Pixel(*whole, static_cast<float>(x), static_cast<float>(y));
      Color b = Pixel(*banded, static_cast<float>(x), static_cast<float>(y));
      if (std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}) > 0.04f)
        ++differing;
    }
  // Rasterising a band rounds a few edge samples differently; a misplaced band is thousands.
  EXPECT_LT(differing, kWidth * kHeight / 500) << "of " << kWidth * kHeight << " pixels";
  (void)stage;
}

// Each band reuses the one buffer: a camera that clears depth alone must not show the rows of
// the band drawn before it.
TEST_F(RenderSystemTest, ABandACameraDoesNotPaintOverShowsNothingOfTheBandBefore) {
  Camera* cam = TopDownCamera();
  cam->clearFlags = Camera::ClearFlags::Depth;
  RenderSettings::multisampleBudgetBytes = 1;  // as many bands as samples
  // A box in the lowest band (GL rows count from the bottom).
  const float bandRows = kHeight / 4.0f;
  Vector3 at = cam->ScreenToWorldPoint({kWidth * 0.5f, bandRows * 0.5f, 9.5f});
  Shape("Cube", MakeMaterial("Unlit", Color::red()), {at.x, 0, at.z}, Vector3::one());

  auto image = Frame();
  ASSERT_EQ(renderer().lastFrameStats().bands, 4);
  EXPECT_GT(Pixel(*image, kWidth * 0.5f, bandRows * 0.5f).r, 0.8f) << "the box itself";
  for (int band = 1; band < 4; ++band) {
    SCOPED_TRACE(band);
    EXPECT_LT(Pixel(*image, kWidth * 0.5f, bandRows * (band + 0.5f)).r, 0.1f);
  }
}

TEST_F(RenderSystemTest, BoxesFallingIntoTheOpeningStayVisibleBelowTheFloor) {
  Stage stage = BuildStage();
  Vector3 falling = stage.openingCentre + Vector3{0, -0.6f, 0};
  Shape("Cube", MakeMaterial("Unlit", kBox), falling, {0.5f, 0.5f, 0.5f});
  // And one sunk under the floor away from the opening is hidden by it.
  Vector3 buried{2, -0.6f, 2};
  Shape("Cube", MakeMaterial("Unlit", kBox), buried, {0.5f, 0.5f, 0.5f});

  auto image = Frame();
  auto at = [&](Vector3 w) {
    Vector3 s = stage.camera->WorldToScreenPoint(w);
    return Pixel(*image, s.x, s.y);
  };
  Color seen = at(falling + Vector3{0, 0.25f, 0});
  EXPECT_GT(seen.r, 0.8f);
  Color hidden = at(buried + Vector3{0, 0.25f, 0});
  EXPECT_GT(hidden.g, hidden.r);
}

TEST_F(RenderSystemTest, DrawCallsDoNotGrowWithTheNumberOfBoxes) {
  BuildStage();
  auto crate = MakeMaterial("Lit", Color::white());
  crate->SetMainTexture(Texture::FromPixels(2, 2, std::vector<uint8_t>(16, 200), "crate"));
  auto plain = MakeMaterial("Lit", Color::white());
  const char* meshes[] = {"Cube", "Cylinder", "Sphere"};
  const Color colours[] = {Color::red(), Color::green(), Color::blue(), {1, 1, 0, 1}};
  auto font = Font::Default();
  ASSERT_NE(font, nullptr);
  renderer().AddCanvasPainter(0, [&](CanvasDrawList& list) {
    list.DrawRect({10, 10, 100, 30}, {0, 0, 0, 0.5f});
    list.DrawText(*font, "BLOCKS: 1000", {10, 10, 200, 30}, 20, Color::white());
  });

  std::vector<GameObject*> boxes;
  auto addBoxes = [&](int count) {
    for (int i = static_cast<int>(boxes.size()); i < count; ++i) {
      float x = -9.0f + static_cast<float>(i % 40) * 0.45f;
      float z = -9.0f + static_cast<float>(i / 40) * 0.7f;
      GameObject* b = Shape(meshes[i % 3], i % 2 ? crate : plain, {x, 0.2f, z}, {0.4f, 0.4f, 0.4f});
      MaterialPropertyBlock block;
      Color c = colours[i % 4];
      if (i % 7 == 0) c.a = 0.5f;  // fading out after a fall
      block.SetColor("_Color", c);
      b->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
      boxes.push_back(b);
    }
  };

  addBoxes(50);
  Frame();
  RenderStats few = renderer().lastFrameStats();
  addBoxes(1000);
  Frame();
  RenderStats many = renderer().lastFrameStats();

  EXPECT_EQ(few.drawCalls, many.drawCalls);
  EXPECT_LE(many.drawCalls, 30);
  EXPECT_GE(many.instances, 1000);
}

TEST_F(RenderSystemTest, ImagesShowTheirTopRowAtTheTop) {
  // Top half red, bottom half blue.
  std::vector<uint8_t> px;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      bool top = y < 2;
      px.insert(px.end(), {uint8_t(top ? 255 : 0), 0, uint8_t(top ? 0 : 255), 255});
    }
  auto tex = Texture::FromPixels(4, 4, px, "halves");
  tex->mipmaps = false;
  tex->wrap = Texture::Wrap::Clamp;

  Camera* cam = TopDownCamera();
  auto m = MakeMaterial("Unlit", Color::white());
  m->SetMainTexture(tex);
  // A quad seen from above: its +Z edge is at the top of the screen.
  Shape("Quad", m, {-2, 0, 0}, {3, 1, 6});
  renderer().AddCanvasPainter(0, [&](CanvasDrawList& list) {
    list.DrawRect({kWidth - 100.0f, 100, 80, 200}, Color::white(), tex);
  });
  auto image = Frame();

  struct Probe {
    const char* what;
    Vector2 upper, lower;
  };
  Vector3 qa = cam->WorldToScreenPoint({-2, 0, 2}), qb = cam->WorldToScreenPoint({-2, 0, -2});
  const Probe probes[] = {
      {"mesh", {qa.x, qa.y}, {qb.x, qb.y}},
      {"canvas", {kWidth - 60.0f, 250}, {kWidth - 60.0f, 150}},
  };
  for (const Probe& p : probes) {
    Color upper = Pixel(*image, p.upper.x, p.upper.y), lower = Pixel(*image, p.lower.x, p.lower.y);
    EXPECT_GT(upper.r, 0.8f) << p.what;
    EXPECT_LT(upper.b, 0.2f) << p.what;
    EXPECT_GT(lower.b, 0.8f) << p.what;
    EXPECT_LT(lower.r, 0.2f) << p.what;
  }
}

TEST_F(RenderSystemTest, ScreenshotRequestWritesTheCompletedFrame) {
  TopDownCamera()->backgroundColor = {0, 0, 1, 1};
  renderer().AddCanvasPainter(0, [](CanvasDrawList& list) {
    list.DrawRect({0, 0, 20, 20}, Color::red());
  });
  std::string path = ProcessScratch() + "/render_capture.png";
  std::remove(path.c_str());
  ASSERT_TRUE(ScreenCapture::CaptureScreenshot(path));
  Frame();
  auto shot = Texture::Load(path);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width(), kWidth);
  EXPECT_EQ(shot->height(), kHeight);
  // The canvas layer is in it: drawn before the capture, not after.
  Color corner = Pixel(*shot, 5, 5), middle = Pixel(*shot, kWidth / 2.0f, kHeight / 2.0f);
  EXPECT_GT(corner.r, 0.9f);
  EXPECT_GT(middle.b, 0.9f);
}

// A texture read from a file is drawn from the GPU's copy alone, and a renderer that never had
// it reads the file again.
TEST_F(RenderSystemTest, AFileTextureKeepsNoPixelsOnceUploadedAndComesBackForANewRenderer) {
  std::vector<uint8_t> red;
  for (int i = 0; i < 16; ++i) red.insert(red.end(), {230, 20, 20, 255});
  std::string path = ProcessScratch() + "/render_red.png";
  ASSERT_TRUE(ScreenCapture::WritePng(*Texture::FromPixels(4, 4, red), path));
  auto texture = Texture::Load(path);
  ASSERT_NE(texture, nullptr);
  auto material = MakeMaterial("Unlit", Color::white());
  material->SetMainTexture(texture);
  TopDownCamera();
  Shape("Quad", material, {0, 0, 0}, {20, 1, 20});
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "first renderer" : "new renderer");
    if (pass == 1) NewRenderer();
    auto image = Frame();
    Color middle = Pixel(*image, kWidth / 2.0f, kHeight / 2.0f);
    EXPECT_GT(middle.r, 0.8f);
    EXPECT_LT(middle.g, 0.2f);
    EXPECT_TRUE(texture->pixels().empty());
  }
  // Made from pixels, nothing could give them back: they stay.
  auto made = Texture::FromPixels(4, 4, red);
  made->ReleasePixels();
  EXPECT_EQ(made->pixels(), red);
}

TEST_F(RenderSystemTest, ParticlesDrawInOneCallPerTextureHoweverManyThereAre) {
  Camera* camera = TopDownCamera();
  (void)camera;
  auto* go = GameObject::Create("fx");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main().playOnAwake = false;
  ps->main().startSize = {1.5f, 1.5f};
  ps->main().startLifetime = {5.0f, 5.0f};
  ps->main().startSpeed = {0.0f, 0.0f};
  ps->main().startColor = {1, 0.9f, 0.1f, 1};
  ps->shape().shape = ParticleSystem::Shape::Point;
  ps->main().maxParticles = 5000;
  ps->Emit(10);
  auto image = Frame();
  RenderStats few = renderer().lastFrameStats();
  EXPECT_EQ(few.particles, 10);
  EXPECT_GT(Pixel(*image, kWidth / 2.0f, kHeight / 2.0f).r, 0.8f) << "the dot shows at its place";
  EXPECT_LT(Pixel(*image, 5, 5).r, 0.1f);

  ps->Emit(3000);
  auto* other = GameObject::Create("fx2")->AddComponent<ParticleSystem>();
  other->main().playOnAwake = false;
  other->main().startLifetime = {5.0f, 5.0f};
  other->main().maxParticles = 5000;
  other->Emit(1000);
  Frame();
  RenderStats many = renderer().lastFrameStats();
  EXPECT_EQ(many.particles, 4010);
  EXPECT_EQ(few.particleDrawCalls, 1);
  EXPECT_EQ(many.particleDrawCalls, 1);
}
