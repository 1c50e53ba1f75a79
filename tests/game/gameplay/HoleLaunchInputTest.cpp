#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "game/gameplay/GameLocation.h"
#include "tests/game/gameplay/HoleScene.h"

// Under AddressSanitizer objects come from the heap, which does not hand freed memory back soon.
#if defined(__SANITIZE_ADDRESS__)
#define QUILLMOOR_OBJECTS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLMOOR_OBJECTS_FROM_HEAP 1
#endif
#endif

namespace gameplay_test {
namespace {

using engine::Vector2;
using engine::Vector3;
using Lines = std::vector<std::string>;

// Drives the launch surface directly: a press at the screen centre, drags and a release given
// as launch vectors (the surface's units), and records what the hub hears.
class HoleLaunchInputTest : public HoleScene {
 protected:
  void SetUp() override {
    HoleScene::SetUp();
    ScreensState::PushScreen(AppScreen::Gameplay, true, false);
    GameEvents::HoleLaunched.Join(this, [this] { heard.push_back("launched"); });
    GameEvents::LaunchesLeftChanged.Join(this, [this](std::optional<int32_t> v) {
      heard.push_back("left " + (v ? std::to_string(*v) : std::string("none")));
    });
    GameEvents::LocationFailed.Join(this, [this](GameLocation*) {
      heard.push_back("failed");
      failedAt = engine::Time::time;
    });
  }

  static engine::PointerEventData At(Vector2 launchVector) {
    engine::PointerEventData d;
    d.position = kPress - launchVector / 0.01f;
    return d;
  }
  void Press() { surface->OnPointerDown(At({})); }
  void DragTo(Vector2 v) { surface->OnDrag(At(v)); }
  void Release(Vector2 v) { surface->OnPointerUp(At(v)); }
  void Launch(Vector2 v) {
    Press();
    DragTo(v);
    Release(v);
  }
  // Physics steps until the hole counts as moving (true) or not (false).
  bool StepUntilMoving(bool moving, int limit = 500) {
    for (int i = 0; i < limit; ++i) {
      if (hole->Moving() == moving) return true;
      engine::Application::Get().RunFrame(engine::Time::fixedDeltaTime);
    }
    return false;
  }

  static constexpr Vector2 kPress{540, 960};
  Lines heard;
  float failedAt = -1.0f;
};

TEST_F(HoleLaunchInputTest, SurfaceVectorsPointBackToThePressInCanvasUnits) {
  struct Case {
    int width, height;
    Vector2 vector;  // for a drag from (500, 500) to (400, 300)
  };
  for (Case c : {Case{1080, 1920, {1, 2}}, Case{540, 960, {2, 4}}, Case{2160, 3840, {0.5f, 1}}}) {
    SCOPED_TRACE(std::to_string(c.width));
    engine::Screen::SetSize(c.width, c.height);
    engine::Canvas::RefreshAll();
    auto* go = engine::GameObject::CreateInactive("Surface", surface->transform()->parent());
    go->AddComponent<engine::RectTransform>()->Stretch();
    auto* s = go->AddComponent<HoleLaunchInputUI>();
    go->SetActive(true);
    std::vector<std::string> got;
    s->InputStarted.Join(this, [&got] { got.push_back("started"); });
    s->Dragging.Join(this, [&got](Vector2 v, bool cancel) {
      got.push_back("drag " + std::to_string(v.x) + "," + std::to_string(v.y) +
                    (cancel ? " cancel" : ""));
    });
    s->InputComplete.Join(this, [&got](Vector2 v, bool cancel) {
      got.push_back("done " + std::to_string(v.x) + "," + std::to_string(v.y) +
                    (cancel ? " cancel" : ""));
    });
    engine::PointerEventData d;
    d.position = {500, 500};
    s->OnPointerDown(d);
    d.position = {400, 300};
    s->OnDrag(d);
    s->OnPointerUp(d);
    std::string v = std::to_string(c.vector.x) + "," + std::to_string(c.vector.y);
    EXPECT_EQ(got, (Lines{"started", "drag " + v, "done " + v}));
  }
}

TEST_F(HoleLaunchInputTest, UnlimitedLaunchesAreNeverCountedNorWatched) {
  rules->canShootWhileMoving = true;
  for (int i = 0; i < 3; ++i) {
    Launch({0, 1});
    EXPECT_TRUE(handler->inputValid);
  }
  Frame(400);
  EXPECT_EQ(heard, (Lines{"launched", "launched", "launched"}));
  EXPECT_EQ(GameEvents::LaunchesLeft(), std::nullopt);
}

TEST_F(HoleLaunchInputTest, LastLaunchCountsDownThenPressesAreRefused) {
  GameEvents::SetLaunchesLeft(1);
  heard.clear();
  Launch({0, 4});
  EXPECT_EQ(heard, (Lines{"left 0", "launched"}));
  ASSERT_TRUE(StepUntilMoving(true, 5));
  ASSERT_TRUE(StepUntilMoving(false));
  Press();
  EXPECT_FALSE(handler->inputValid);
  EXPECT_FALSE(indicator->enabled()) << "no indicator for a refused press";
  Release({0, 4});
  EXPECT_EQ(body->velocity(), Vector3::zero());
  EXPECT_EQ(heard, (Lines{"left 0", "launched"}));
}

TEST_F(HoleLaunchInputTest, ShortReleaseHidesTheIndicatorAndDoesNothingElse) {
  GameEvents::SetLaunchesLeft(3);
  heard.clear();
  Press();
  EXPECT_TRUE(indicator->enabled());
  DragTo({0.1f, 0.1f});
  Release({0.1f, 0.1f});  // squared length 0.02, below 0.04
  EXPECT_FALSE(indicator->enabled());
  EXPECT_EQ(body->velocity(), Vector3::zero());
  EXPECT_EQ(heard, Lines{});
  EXPECT_EQ(GameEvents::LaunchesLeft(), std::optional<int32_t>(3));
  EXPECT_TRUE(handler->inputValid) << "kept until the next press";
}

TEST_F(HoleLaunchInputTest, LongDragIsClampedForTheLaunchAndTheIndicator) {
  Press();
  DragTo({0, 3});
  EXPECT_NEAR(indicator->transform()->localScale().z, 0.5f * (0.5f + 3.0f), 1e-5f);
  DragTo({30, 40});
  EXPECT_NEAR(indicator->transform()->localScale().z, 0.5f * (0.5f + 4.0f), 1e-5f);
  Release({30, 40});
  Vector3 v = body->velocity();
  EXPECT_NEAR(v.magnitude(), 4.0f * hole->speedHole, 1e-4f);
  EXPECT_NEAR(v.x, 0.6f * 20.0f, 1e-4f);
  EXPECT_NEAR(v.z, 0.8f * 20.0f, 1e-4f);
}

TEST_F(HoleLaunchInputTest, IndicatorColourShowsThePowerUpToTheClamp) {
  const engine::Color weak = hole->weakPowerColor, full = hole->fullPowerColor;
  struct Case {
    Vector2 drag;
    float power;
  };
  Press();
  for (Case c :
       {Case{{0, 0}, 0.0f}, Case{{0, 2}, 0.5f}, Case{{0, 4}, 1.0f}, Case{{30, 40}, 1.0f}}) {
    SCOPED_TRACE(c.drag.y);
    DragTo(c.drag);
    const engine::MaterialPropertyBlock& block = indicator->propertyBlock();
    ASSERT_TRUE(block.hasColor);
    EXPECT_NEAR(block.color.g, weak.g + (full.g - weak.g) * c.power, 1e-4f);
    EXPECT_NEAR(block.color.a, weak.a + (full.a - weak.a) * c.power, 1e-4f);
  }
}

TEST_F(HoleLaunchInputTest, ClampDirection) {
  struct Case {
    Vector2 in, out;
  };
  for (Case c : {Case{{3, 0}, {3, 0}}, Case{{0, -4}, {0, -4}}, Case{{0, 10}, {0, 4}},
                 Case{{30, 40}, {2.4f, 3.2f}}, Case{{0, 0}, {0, 0}}}) {
    Vector2 got = handler->ClampDirection(c.in);
    EXPECT_NEAR(got.x, c.out.x, 1e-5f);
    EXPECT_NEAR(got.y, c.out.y, 1e-5f);
  }
}

TEST_F(HoleLaunchInputTest, IndicatorTurnsTowardsTheLaunch) {
  struct Case {
    Vector2 drag;
    Vector3 pointing;
  };
  for (Case c : {Case{{0, 2}, {0, 0, 1}}, Case{{-2, 0}, {-1, 0, 0}}, Case{{2, 0}, {1, 0, 0}},
                 Case{{0, -2}, {0, 0, -1}}}) {
    Press();
    DragTo(c.drag);
    Vector3 p = indicator->transform()->rotation() * Vector3::forward();
    EXPECT_NEAR(p.x, c.pointing.x, 1e-5f);
    EXPECT_NEAR(p.z, c.pointing.z, 1e-5f);
    Release({});
  }
}

TEST_F(HoleLaunchInputTest, ShootingWhileMovingFollowsTheRule) {
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed ? "allowed" : "forbidden");
    rules->canShootWhileMoving = allowed;
    body->SetVelocity({10, 0, 0});
    hole->FixedUpdate();
    ASSERT_TRUE(hole->Moving());
    Press();
    EXPECT_EQ(handler->inputValid, allowed);
    EXPECT_EQ(indicator->enabled(), allowed);
    Release({0, 1});
    Vector3 expected = allowed ? Vector3(10, 0, 1 * hole->speedHole) : Vector3(10, 0, 0);
    EXPECT_NEAR(body->velocity().x, expected.x, 1e-4f);
    EXPECT_NEAR(body->velocity().z, expected.z, 1e-4f);
    body->SetVelocity({});
  }
}

TEST_F(HoleLaunchInputTest, LoseCheckStartsOverWhileTheHoleSlides) {
  GameEvents::SetLaunchesLeft(1);
  float launchedAt = engine::Time::time;  // checks come every half second from here
  Launch({4, 0});                         // slides well over a second
  ASSERT_TRUE(StepUntilMoving(true, 5));
  ASSERT_TRUE(StepUntilMoving(false));
  float restAt = engine::Time::time;
  ASSERT_GT(restAt - launchedAt, 1.2f);
  EXPECT_EQ(failedAt, -1.0f) << "no verdict while the hole was moving";

  // One check finds the hole at rest; then something knocks it moving again.
  float firstCheckAtRest = launchedAt + 0.5f * std::ceil((restAt - launchedAt) / 0.5f);
  while (engine::Time::time < firstCheckAtRest + 0.001f)
    engine::Application::Get().RunFrame(engine::Time::fixedDeltaTime);
  ASSERT_EQ(failedAt, -1.0f);
  body->SetVelocity({-10, 0, 0});
  ASSERT_TRUE(StepUntilMoving(true, 5));
  ASSERT_TRUE(StepUntilMoving(false));
  float restAgainAt = engine::Time::time;
  EXPECT_EQ(failedAt, -1.0f) << "the count started over while the hole moved";

  Frame(120);
  ASSERT_GE(failedAt, 0.0f);
  EXPECT_GE(failedAt - restAgainAt, 0.5f);
  EXPECT_LE(failedAt - restAgainAt, 1.05f);
}

TEST_F(HoleLaunchInputTest, LeavingPlayEndsTheLoseCheck) {
  GameEvents::SetLaunchesLeft(1);
  Launch({0, 1});
  Frame(20);
  ScreensState::PopScreen(true);  // back to Main
  Frame(200);
  EXPECT_EQ(failedAt, -1.0f);
}

TEST_F(HoleLaunchInputTest, TheNextStageEndsTheLoseCheckAlsoInTheMemoryOfTheLastOne) {
  auto* stages = engine::GameObject::CreateInactive("Stages");
  auto* won = stages->AddComponent<GameLocation>();
  GameEvents::SetCurrentLocation(won);
  GameEvents::SetLaunchesLeft(1);
  Launch({0, 1});  // the last launch wins the stage at once
  Frame(5);
  const auto wonAt = reinterpret_cast<uintptr_t>(won);
  engine::Object::Destroy(won);
  Frame();  // its memory is free after the frame
  auto* next = stages->AddComponent<GameLocation>();
#ifdef QUILLMOOR_OBJECTS_FROM_HEAP
  if (reinterpret_cast<uintptr_t>(next) != wonAt)
    GTEST_SKIP() << "this build gives every object fresh memory";
#endif
  ASSERT_EQ(reinterpret_cast<uintptr_t>(next), wonAt) << "the new stage must reuse the memory";
  GameEvents::SetCurrentLocation(next);
  GameEvents::SetLaunchesLeft(3);
  ASSERT_TRUE(RunUntil([&] { return !hole->Moving(); }, 200));
  Frame(120);
  EXPECT_EQ(failedAt, -1.0f) << "the new stage was failed by the last one's check";
}

TEST_F(HoleLaunchInputTest, LeavingPlayMidDragHidesTheIndicatorButTheReleaseStillLaunches) {
  Press();
  DragTo({0, 2});
  ASSERT_TRUE(indicator->enabled());
  ScreensState::PushScreen(AppScreen::LevelFailed, true, false);
  EXPECT_FALSE(indicator->enabled());
  EXPECT_TRUE(handler->inputValid);
  Release({0, 2});
  EXPECT_NEAR(body->velocity().z, 2.0f * hole->speedHole, 1e-4f);
  EXPECT_EQ(heard, Lines{"launched"});
}

}  // namespace
}  // namespace gameplay_test
