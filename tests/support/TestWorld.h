#pragma once

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/physics/Physics.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/core/ScreensState.h"
#include "support/ResetEverything.h"

// Fixture that gives each test a fresh engine: no objects, no routines, time at zero, and the
// static game state back at its start values.
class TestWorld : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  static void ResetAll() { ResetEverything(); }

  static void Frames(int n) { engine::Application::Get().RunFrames(n); }
  static void Frame() { engine::Application::Get().RunFrame(); }
  // One frame that runs exactly one physics step.
  static void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i)
      engine::Application::Get().RunFrame(engine::Time::fixedDeltaTime);
  }
};
