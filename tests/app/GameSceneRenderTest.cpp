#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/core/ScreensState.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/GameLocation.h"
#include "game/gameplay/HoleMovementController.h"
#include "game/levels/LevelLoader.h"
#include "tests/engine/render/OffscreenTest.h"

using namespace engine;

namespace {

// The shipped game scene drawn offscreen as a player first sees it.
class GameSceneRenderTest : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    ResetGame();
    Resources::SetContentRoot(QUILLMOOR_SOURCE_DIR "/content");
    CanvasPainter::Install(renderer());
    ASSERT_NE(SceneLoader::LoadScene("Game"), nullptr);
    for (int i = 0; i < 300 && !GameEvents::CurrentLocation(); ++i) Application::Get().RunFrame();
    ASSERT_NE(GameEvents::CurrentLocation(), nullptr);
    // The camera's glide and the boxes settling.
    for (int i = 0; i < 120; ++i) Application::Get().RunFrame();
  }
  void TearDown() override {
    OffscreenTest::TearDown();
    ResetGame();
    Resources::Clear();
  }
  static void ResetGame() {
    TweenManager::Get().Reset();
    Physics::Reset();
    GameEvents::Reset();
    ScreensState::Reset();
    LevelLoader::ResetEvents();
    KeyValueStore::SetCurrent(KeyValueStore::InMemory());
    PlayerInfoPrefs::Reset();
  }

  static GameObject* Find(const std::string& name) {
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
      for (GameObject* root : SceneManager::GetSceneAt(i).GetRootGameObjects())
        for (Transform* t : root->GetComponentsInChildren<Transform>(true))
          if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
  }
  static Camera* MainCamera() { return Find("MainCamera")->GetComponent<Camera>(); }

  // How many pixels of a rectangle are near white: glyphs cover some but not most of a label.
  static float WhiteShare(const Texture& image, Rect r) {
    int white = 0, total = 0;
    for (float y = r.yMin(); y < r.yMax(); ++y)
      for (float x = r.xMin(); x < r.xMax(); ++x, ++total)
        if (Luminance(Pixel(image, x, y)) > 0.85f) ++white;
    return total ? static_cast<float>(white) / static_cast<float>(total) : 0.0f;
  }
};

TEST_F(GameSceneRenderTest, MainScreenShowsTheFloorBoxesHoleAndLabels) {
  auto image = Frame();
  ASSERT_EQ(image->width(), kWidth);
  ASSERT_EQ(image->height(), kHeight);
  Camera* cam = MainCamera();
  auto at = [&](Vector3 world) {
    Vector3 s = cam->WorldToScreenPoint(world);
    return Pixel(*image, s.x, s.y);
  };
  Color background = cam->backgroundColor;
  Vector3 hole = Find("Hole")->transform()->position();

  Color floor = at(hole + Vector3{-2.5f, 0, 0});
  EXPECT_GT(std::abs(Luminance(floor) - Luminance(background)), 0.15f) << "no floor drawn";

  GameLocation* location = GameEvents::CurrentLocation();
  int boxesSeen = 0, boxes = 0;
  for (BoxBehaviour* box : location->Boxes()) {
    if (!box->gameObject()->activeInHierarchy()) continue;
    ++boxes;
    Vector3 top = box->transform()->position() + Vector3{0, 0.45f, 0};
    Vector3 s = cam->WorldToScreenPoint(top);
    if (s.x < 0 || s.y < 0 || s.x >= kWidth || s.y >= kHeight) continue;
    Color c = at(top);
    if (std::abs(c.r - floor.r) + std::abs(c.g - floor.g) + std::abs(c.b - floor.b) > 0.3f)
      ++boxesSeen;
  }
  ASSERT_GT(boxes, 0);
  EXPECT_GT(boxesSeen, boxes / 2) << boxesSeen << " of " << boxes << " boxes stand out";

  float inside = Luminance(at(hole));
  for (Vector3 dir : {Vector3{1, 0, 0}, Vector3{-1, 0, 0}, Vector3{0, 0, 1}})
    EXPECT_LT(inside, Luminance(at(hole + dir * 1.5f)) * 0.6f)
        << "opening not darker towards " << dir.x << "," << dir.z;

  struct LabelProbe {
    const char* object;
    const char* text;
  };
  for (LabelProbe p : {LabelProbe{"PlayButton", "TAP TO PLAY"}, LabelProbe{"Blocks", "BLOCKS: 0"},
                       LabelProbe{"Title", "QUILLMOOR"}}) {
    SCOPED_TRACE(p.object);
    GameObject* go = Find(p.object);
    ASSERT_NE(go, nullptr);
    auto* text = go->GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, p.text);
    float share = WhiteShare(*image, text->GetComponent<RectTransform>()->worldRect());
    EXPECT_GT(share, 0.01f);
    EXPECT_LT(share, 0.5f);
  }
}

TEST_F(GameSceneRenderTest, DrawCallsStayFlatFromFiftyToAThousandBoxes) {
  auto crate = Resources::LoadTemplate("boxes/cube");
  ASSERT_NE(crate, nullptr);
  Transform* parent = Find("Level")->transform();
  std::vector<GameObject*> added;
  auto fill = [&](int count) {
    for (int i = static_cast<int>(added.size()); i < count; ++i) {
      float x = -6.0f + static_cast<float>(i % 25) * 0.5f;
      float z = -6.0f + static_cast<float>(i / 25) * 0.5f;
      added.push_back(crate->Instantiate({x, 0.3f, z}, Quaternion::identity(), parent));
    }
  };
  fill(50);
  Application::Get().RunFrame();
  RenderStats few = renderer().lastFrameStats();
  fill(1000);
  Application::Get().RunFrame();
  RenderStats many = renderer().lastFrameStats();
  EXPECT_EQ(few.drawCalls, many.drawCalls);
  EXPECT_LE(many.drawCalls, 30);
  EXPECT_GE(many.instances, few.instances + 900);
}

}  // namespace

namespace {

// Share of a frame's pixels at the camera's clear colour: empty space around the field.
float ClearShare(const Texture& image, Color clear) {
  int hits = 0;
  const auto& px = image.pixels();
  for (size_t i = 0; i + 3 < px.size(); i += 4) {
    float d = std::abs(px[i] / 255.0f - clear.r) + std::abs(px[i + 1] / 255.0f - clear.g) +
              std::abs(px[i + 2] / 255.0f - clear.b);
    if (d < 0.06f) ++hits;
  }
  return static_cast<float>(hits) / static_cast<float>(px.size() / 4);
}

}  // namespace

TEST_F(GameSceneRenderTest, TheGlideToTheNextStageNeverShowsEmptySpace) {
  ScreensState::PopScreenUntil(AppScreen::Main, false);
  ScreensState::PushScreen(AppScreen::Gameplay, true, false);
  for (int i = 0; i < 60; ++i) Application::Get().RunFrame();
  const auto& level = GameEvents::CurrentLevel();
  ASSERT_NE(level, nullptr);
  ASSERT_GE(level->Locations.size(), 2u);
  GameLocation* first = GameEvents::CurrentLocation();
  Color clear = MainCamera()->backgroundColor;
  EXPECT_LT(ClearShare(*Frame(), clear), 0.5f) << "empty space before the glide";

  GameEvents::InvokeLocationComplete();
  ASSERT_NE(GameEvents::CurrentLocation(), first);
  Vector3 start = MainCamera()->transform()->position();
  float worst = 0;
  int worstFrame = -1;
  for (int frame = 0; frame < 75; ++frame) {
    float share = ClearShare(*Frame(), clear);
    if (share > worst) worst = share, worstFrame = frame;
  }
  EXPECT_GT((MainCamera()->transform()->position() - start).magnitude(), 20.0f) << "no glide";
  EXPECT_LT(worst, 0.5f) << "frame " << worstFrame << " of the glide is mostly empty";
}
