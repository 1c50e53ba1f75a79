#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/bot/AutoplayBot.h"
#include "app/bot/ShotPlanner.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/core/ScreensState.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/GameLocation.h"
#include "game/gameplay/HoleLaunchInputUI.h"
#include "game/gameplay/HoleMovementController.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LocationsConfig.h"
#include "support/TestWorld.h"

// The shipped game scene, loaded from content, played through injected pointer drags.
class GameScenario : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Screen::Reset();
    engine::Resources::Clear();
    engine::Resources::SetContentRoot(QUILLMOOR_SOURCE_DIR "/content");
  }
  void TearDown() override {
    TestWorld::TearDown();
    engine::Resources::Clear();
  }

  std::shared_ptr<LocationsConfig> Config() {
    return engine::Resources::Load<LocationsConfig>("LocationsConfig");
  }

  // The first regular level, from `from` on, whose composition on a fresh install has `count`
  // locations and passes `accept`.
  int FindLevel(size_t count, std::function<bool(const std::vector<std::string>&)> accept,
                int from = 1) {
    auto config = Config();
    for (int n = from; n < from + 200; ++n) {
      std::vector<std::string> names;
      for (auto&& pair : config->LocationsForLevel(
               n, [](int32_t) { return std::vector<int32_t>{}; }, false))
        names.push_back(pair.second);
      if (names.size() == count && accept(names)) return n;
    }
    return -1;
  }

  // Runs `step` (a frame, unless told otherwise) until `done` holds. False when `seconds` of
  // game time pass first: every play loop has such a budget, so a stall fails its test in
  // seconds instead of hanging it.
  static bool PlayUntil(float seconds, const std::function<bool()>& done,
                        const std::function<void()>& step = Frame) {
    const float end = engine::Time::time + seconds;
    while (!done()) {
      if (engine::Time::time >= end) return false;
      step();
    }
    return true;
  }

  // Loads the game scene with `level` as the next level to play and waits for it to start.
  void StartGame(int level) {
    PlayerInfoPrefs::LevelComplete().SetValue(level - 1);
    ASSERT_NE(engine::SceneLoader::LoadScene("Game"), nullptr);
    ASSERT_TRUE(PlayUntil(5.0f, [] { return GameEvents::CurrentLocation() != nullptr; }))
        << "no stage started";
    hole = FindOne<HoleMovementController>();
    surface = FindOne<HoleLaunchInputUI>();
    ASSERT_NE(hole, nullptr);
    ASSERT_NE(surface, nullptr);
    // The main screen's play button.
    ScreensState::PopScreenUntil(AppScreen::Main, false);
    ScreensState::PushScreen(AppScreen::Gameplay, true, false);
  }

  template <class T>
  static T* FindOne() {
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
      for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects())
        if (T* found = root->GetComponentInChildren<T>()) return found;
    return nullptr;
  }

  bool HoleAtRest() const {
    return !hole->Moving() && hole->rgBody && hole->rgBody->velocity().sqrMagnitude() < 0.01f;
  }

  // A pull on the launch surface, as a finger makes it, over four frames.
  void Drag(engine::Vector2 launch) {
    engine::Vector2 press{540.0f, 700.0f};
    engine::Vector2 delta = launch / surface->scaleMultiplier;
    engine::Input::InjectPress(press);
    Frame();
    engine::Input::InjectMove(press - delta * 0.5f);
    Frame();
    engine::Input::InjectMove(press - delta);
    Frame();
    engine::Input::InjectRelease(press - delta);
    Frame();
  }

  void ShootAt(engine::Vector3 target) {
    Drag(planner.Plan(hole->transform()->position(), target));
  }

  // Where the bot would aim next; false when no collectable box is left.
  bool PickAim(engine::Vector3& aim) const {
    GameLocation* loc = GameEvents::CurrentLocation();
    return loc != nullptr && AutoplayBot::PickAim(*loc, hole->transform()->position(), aim);
  }

  HoleMovementController* hole = nullptr;
  HoleLaunchInputUI* surface = nullptr;
  ShotPlanner planner;
};
