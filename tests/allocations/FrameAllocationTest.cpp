// Steady-state frames, drawn and headless, make no heap allocation: no per-frame text layout,
// painter copies, camera lists or sort buffers.
#define QUILLMOOR_COUNT_ALLOCATIONS
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "AllocationCounter.inl"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/platform/desktop/Window.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasPainter.h"
#include "game/core/GameEvents.h"
#include "game/core/ScreensState.h"
#include "game/gameplay/GameLocation.h"
#include "game/gameplay/HoleMovementController.h"
#include "support/ResetEverything.h"

using namespace engine;

namespace {

constexpr int kWidth = 270, kHeight = 480;

class FrameAllocationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WindowOptions options;
    options.offscreen = true;
    options.width = kWidth;
    options.height = kHeight;
    std::string error;
    window_ = Window::Open(options, error).release();
    ASSERT_NE(window_, nullptr) << "offscreen GL is unavailable: " << error;
  }

  void SetUp() override {
    ResetEverything();
    RenderSettings::Reset();
    Resources::SetContentRoot(QUILLMOOR_SOURCE_DIR "/content");
    Screen::SetSize(kWidth, kHeight);
    std::string error;
    renderer_ = RenderSystem::Create(error);
    ASSERT_NE(renderer_, nullptr) << error;
    CanvasPainter::Install(*renderer_);
    Application::Get().AddSystem(renderer_.get());
    Application::Get().renderEnabled = true;
    ASSERT_NE(SceneLoader::LoadScene("Game"), nullptr);
    for (int i = 0; i < 300 && !GameEvents::CurrentLocation(); ++i) Frame();
    ASSERT_NE(GameEvents::CurrentLocation(), nullptr);
  }

  void TearDown() override {
    renderer_.reset();
    ResetEverything();
    RenderSettings::Reset();
    Resources::Clear();
  }

  void Frame() {
    Application::Get().RunFrame();
    window_->EndUnshownFrame();
  }

  // Allocations over `frames` frames, with slingshot shots when `drag`.
  size_t Count(int frames, bool drag) {
    size_t before = alloc_count::Allocations();
    for (int i = 0; i < frames; ++i) {
      if (drag) Shoot(i);
      Frame();
    }
    return alloc_count::Allocations() - before;
  }

  // Slingshot shots, one a second: press, pull back over ten frames, let go, wait.
  static void Shoot(int frame) {
    int phase = frame % 60;
    if (phase > 11) return;
    float pull = static_cast<float>(std::min(phase, 10)) * 0.02f;
    float turn = static_cast<float>(frame / 60) * 1.3f;
    Input::FeedPointer(phase < 11, kWidth * (0.5f + pull * std::sin(turn)),
                       kHeight * (0.36f - pull * std::cos(turn)));
  }

  static Vector3 HolePosition() {
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
      for (GameObject* root : SceneManager::GetSceneAt(i).GetRootGameObjects())
        if (auto* hole = root->GetComponentInChildren<HoleMovementController>())
          return hole->transform()->position();
    ADD_FAILURE() << "no hole";
    return {};
  }

  static Window* window_;
  std::unique_ptr<RenderSystem> renderer_;
};

Window* FrameAllocationTest::window_ = nullptr;

TEST_F(FrameAllocationTest, SteadyFramesAllocateNothing) {
  struct Case {
    const char* name;
    bool render;
    bool play;
  } cases[] = {
      {"main screen, drawn", true, false},
      {"main screen, headless", false, false},
      {"playing, the hole moving, drawn", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Application::Get().renderEnabled = c.render;
    if (c.play) ScreensState::PushScreen(AppScreen::Gameplay, true, false);
    // Warm-up: buffers, glyph atlases and pools reach their working size.
    Count(240, c.play);
    Vector3 holeBefore = HolePosition();
    EXPECT_EQ(Count(120, c.play), 0u);
    // The playing case must really play: the dragged hole moves.
    if (c.play) {
      EXPECT_GT((HolePosition() - holeBefore).magnitude(), 0.1f);
    }
  }
}

// Effects that start and end through play (screen slides, fades, bursts of particles) reach
// their working size on the first round and then allocate nothing.
TEST(EffectAllocationTest, TweensAndParticleBurstsRecycleTheirMemory) {
  ResetEverything();
  Transform* moved = GameObject::Create("moved")->transform();
  GameObject* fx = GameObject::CreateInactive("fx");
  auto* burst = fx->AddComponent<ParticleSystem>();
  burst->main().playOnAwake = false;
  burst->main().duration = 0.1f;
  burst->main().maxParticles = 200;
  burst->main().startLifetime = {0.2f, 0.3f};
  burst->emission().burstCount = 150;
  fx->SetActive(true);
  float value = 0.0f;
  auto round = [&] {
    Tweens::Move(moved, {1.0f, 2.0f, 3.0f}, 0.1f);
    Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.2f);
    Tweens::To([moved] { return moved->localScale(); },
               [moved](Vector3 v) { moved->SetLocalScale(v); }, Vector3{2.0f, 2.0f, 2.0f}, 0.15f);
    burst->Play();
    for (int i = 0; i < 30; ++i) Application::Get().RunFrame();
  };
  round();
  ASSERT_EQ(TweenManager::Get().ActiveCount(), 0) << "every tween of a round ends in it";
  size_t before = alloc_count::Allocations();
  for (int i = 0; i < 5; ++i) round();
  EXPECT_EQ(alloc_count::Allocations() - before, 0u);
  EXPECT_FLOAT_EQ(value, 1.0f);
  ResetEverything();
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  Log::SetStderrLevel(LogLevel::Warning);
  return RUN_ALL_TESTS();
}
