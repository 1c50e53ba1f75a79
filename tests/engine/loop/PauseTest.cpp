#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/render/OffscreenTest.h"

using namespace engine;

namespace {

// Counts tenths of a second of game time in a routine.
class Ticker : public Component {
 public:
  int ticks = 0;
  void Start() override { StartRoutine(Count()); }

 private:
  Routine Count() {
    while (true) {
      co_await Seconds(0.1f);
      ++ticks;
    }
  }
};

void SendWindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  SDL_PushEvent(&e);
}

void SendAppEvent(SDL_EventType type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

}  // namespace

class PauseTest : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    Physics::Reset();
    TweenManager::Get().Reset();
    window().SetPauseWhenInactive(true);
  }
  void TearDown() override {
    window().SetPauseWhenInactive(false);
    OffscreenTest::TearDown();
    TweenManager::Get().Reset();
    Physics::Reset();
  }
};

TEST_F(PauseTest, AnInactiveWindowHoldsTimeBodiesRoutinesAndTweensUntilItReturns) {
  struct Away {
    const char* what;
    std::function<void()> leave, back;
  };
  const Away cases[] = {
      {"focus", [] { SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); },
       [] { SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }},
      {"minimised", [] { SendWindowEvent(SDL_WINDOWEVENT_MINIMIZED); },
       [] { SendWindowEvent(SDL_WINDOWEVENT_RESTORED); }},
      {"background", [] { SendAppEvent(SDL_APP_WILLENTERBACKGROUND); },
       [] { SendAppEvent(SDL_APP_DIDENTERFOREGROUND); }},
  };
  TopDownCamera();
  auto* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition({0, 50, 0});
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>();
  auto* slider = GameObject::Create("Slider");
  Tweens::Move(slider->transform(), {100, 0, 0}, 100.0f);
  Ticker* ticker = GameObject::Create("Ticker")->AddComponent<Ticker>();
  Application& app = Application::Get();
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      window().PumpEvents();
      app.RunFrame();
    }
  };
  frames(10);

  for (const Away& c : cases) {
    SCOPED_TRACE(c.what);
    c.leave();
    frames(1);
    ASSERT_TRUE(app.paused());
    const double time = Time::time;
    const Vector3 ballAt = ball->transform()->position();
    const Vector3 sliderAt = slider->transform()->position();
    const int ticks = ticker->ticks;
    frames(30);
    EXPECT_EQ(Time::time, time);
    EXPECT_EQ(ball->transform()->position(), ballAt);
    EXPECT_EQ(slider->transform()->position(), sliderAt);
    EXPECT_EQ(ticker->ticks, ticks);

    c.back();
    frames(30);
    EXPECT_FALSE(app.paused());
    EXPECT_NEAR(Time::time, time + 30 * Application::kHeadlessFrameTime, 1e-3f);
    EXPECT_LT(ball->transform()->position().y, ballAt.y);
    EXPECT_GT(slider->transform()->position().x, sliderAt.x);
    EXPECT_GT(ticker->ticks, ticks);
  }
}

TEST_F(PauseTest, AWindowThatDoesNotPauseKeepsRunning) {
  window().SetPauseWhenInactive(false);
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  window().PumpEvents();
  EXPECT_FALSE(Application::Get().paused());
  const double time = Time::time;
  Application::Get().RunFrame();
  EXPECT_GT(Time::time, time);
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  window().PumpEvents();
}

// In a browser the page's visibility pauses the game; the window's own events (the page's
// focus, its canvas shown again) may arrive while the page is still hidden.
TEST_F(PauseTest, TheWindowLeavesAPauseItDidNotMake) {
  Application& app = Application::Get();
  for (bool windowPauses : {true, false}) {
    SCOPED_TRACE(windowPauses ? "pausing window" : "window that does not pause");
    window().SetPauseWhenInactive(windowPauses);
    app.SetPaused(true);
    SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SendWindowEvent(SDL_WINDOWEVENT_SHOWN);
    window().PumpEvents();
    EXPECT_TRUE(app.paused());
    app.SetPaused(false);
  }
  window().SetPauseWhenInactive(true);
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  window().PumpEvents();
  ASSERT_TRUE(app.paused());
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  window().PumpEvents();
  EXPECT_FALSE(app.paused()) << "its own pause it lifts";
}
