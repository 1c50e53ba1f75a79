#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class Sleeper : public Component {
 public:
  bool woke = false;
  double wokeAt = 0.0;
  Routine Sleep(float seconds) {
    co_await Seconds(seconds);
    woke = true;
    wokeAt = Time::time;
  }
};

class GameClockTest : public TestWorld {};

// A long run starts its clock far in: frames, routine waits and fixed steps go on at their own
// pace, also past 2^19 s, where a float total stops growing.
TEST_F(GameClockTest, TimeKeepsItsPaceHoweverLongTheRunHasGoneOn) {
  const double starts[] = {0.0, 524288.0 - 1.0, 524288.0 * 64, Time::kLongestRun - 10.0};
  for (double start : starts) {
    SCOPED_TRACE(start);
    ResetAll();
    Time::time = start;
    Time::unscaledTime = start;
    Time::fixedTime = start;
    auto* sleeper = GameObject::Create("sleeper")->AddComponent<Sleeper>();
    sleeper->StartRoutine(sleeper->Sleep(2.0f));
    for (int i = 0; i < 60; ++i) Application::Get().RunFrame();
    EXPECT_NEAR(Time::time - start, 1.0, 1e-3);
    EXPECT_NEAR(Time::unscaledTime - start, 1.0, 1e-3);
    EXPECT_NEAR(Time::fixedTime - start, 1.0, 0.021);
    EXPECT_FALSE(sleeper->woke);
    for (int i = 0; i < 120 && !sleeper->woke; ++i) Application::Get().RunFrame();
    ASSERT_TRUE(sleeper->woke);
    EXPECT_GE(sleeper->wokeAt - start, 2.0 - 1e-4);
    EXPECT_LT(sleeper->wokeAt - start, 2.0 + 1.0 / 60.0 + 1e-4);
  }
}

}  // namespace
