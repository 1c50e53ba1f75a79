#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "tests/engine/render/OffscreenTest.h"

using namespace engine;

namespace {

struct Seen {
  PointerPhase phase;
  float x, y;
};

void SendFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;  // of the window, 0..1 from the top-left
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

class WindowTouchTest : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    Input::Reset();
    window().PumpEvents();  // nothing left over from other tests
    window().onPointer = [this](PointerPhase phase, float x, float y) {
      seen.push_back({phase, x, y});
    };
  }
  void TearDown() override {
    window().onPointer = nullptr;
    Input::Reset();
    OffscreenTest::TearDown();
  }
  std::vector<Seen> seen;
};

// The pull belongs to the finger that began it: a second finger landing, moving or lifting
// meanwhile neither starts a new press nor ends or drags the first, and once the first lifts
// the next touch is the pointer again.
TEST_F(WindowTouchTest, TheFirstFingerIsThePointerUntilItLifts) {
  const float w = static_cast<float>(window().drawableWidth());
  const float h = static_cast<float>(window().drawableHeight());
  SendFinger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
  SendFinger(SDL_FINGERDOWN, 9, 0.1f, 0.1f);
  SendFinger(SDL_FINGERMOTION, 9, 0.2f, 0.2f);
  SendFinger(SDL_FINGERMOTION, 7, 0.5f, 0.75f);
  SendFinger(SDL_FINGERUP, 9, 0.2f, 0.2f);
  SendFinger(SDL_FINGERMOTION, 7, 0.5f, 0.9f);
  SendFinger(SDL_FINGERUP, 7, 0.5f, 0.9f);
  SendFinger(SDL_FINGERDOWN, 9, 0.25f, 0.0f);
  SendFinger(SDL_FINGERUP, 9, 0.25f, 0.0f);
  window().PumpEvents();

  const std::vector<Seen> expected = {
      {PointerPhase::Down, 0.5f * w, 0.5f * h},
      {PointerPhase::Move, 0.5f * w, 0.25f * h},  // origin at the bottom
      {PointerPhase::Move, 0.5f * w, 0.1f * h},
      {PointerPhase::Up, 0.5f * w, 0.1f * h},
      {PointerPhase::Down, 0.25f * w, h},
      {PointerPhase::Up, 0.25f * w, h},
  };
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].phase, expected[i].phase);
    EXPECT_NEAR(seen[i].x, expected[i].x, 0.5f);
    EXPECT_NEAR(seen[i].y, expected[i].y, 0.5f);
  }
}

// What the game reads of it: one press held through the second finger's touch, one release.
TEST_F(WindowTouchTest, ASecondFingerLeavesTheHeldPressAsItWas) {
  window().onPointer = [](PointerPhase phase, float x, float y) {
    Input::FeedPointer(phase != PointerPhase::Up, x, y);
  };
  SendFinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  window().PumpEvents();
  Input::BeginFrame();
  ASSERT_TRUE(Input::GetPointerDown());
  const Vector2 start = Input::pointerPosition();

  SendFinger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);
  SendFinger(SDL_FINGERUP, 2, 0.9f, 0.9f);
  window().PumpEvents();
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointer());
  EXPECT_FALSE(Input::GetPointerDown()) << "no second press";
  EXPECT_FALSE(Input::GetPointerUp()) << "the pull goes on";
  EXPECT_EQ(Input::pointerPosition(), start);

  SendFinger(SDL_FINGERUP, 1, 0.5f, 0.6f);
  window().PumpEvents();
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointerUp());
}

}  // namespace
