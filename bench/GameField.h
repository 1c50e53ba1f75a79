#pragma once

// The shipped game scene as the game benches play it: the first stage started, its boxes
// replaced by layers of cubes over the field, and a shot every 30 frames.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/GameEvents.h"
#include "game/core/ScreensState.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/BoxesPhysicsInteractions.h"
#include "game/gameplay/GameLocation.h"
#include "support/ResetEverything.h"

namespace bench_field {

constexpr float kStep = 0.02f;            // one fixed step per frame
constexpr int kColumns = 20, kRows = 15;  // 300 boxes a layer

// Starts the game with `count` cubes in place of the stage's boxes, which land in `boxes`.
inline bool StartGameWithBoxes(int count, std::vector<BoxBehaviour*>& boxes) {
  ResetEverything();
  boxes.clear();
  if (!engine::SceneLoader::LoadScene("Game")) return false;
  for (int i = 0; i < 300 && !GameEvents::CurrentLocation(); ++i)
    engine::Application::Get().RunFrame(kStep);
  GameLocation* loc = GameEvents::CurrentLocation();
  if (loc == nullptr) return false;
  ScreensState::PushScreen(AppScreen::Gameplay, true, false);
  for (int i = 0; i < 10; ++i) engine::Application::Get().RunFrame(kStep);
  for (BoxBehaviour* box : loc->Boxes()) box->gameObject()->SetActive(false);
  auto cube = engine::Resources::LoadTemplate("boxes/cube");
  if (!cube) return false;
  float z0 = loc->transform()->position().z;
  for (int i = 0; i < count; ++i) {
    int layer = i / (kColumns * kRows), cell = i % (kColumns * kRows);
    engine::Vector3 at{-5.2f + 0.55f * static_cast<float>(cell % kColumns),
                       0.25f + 0.52f * static_cast<float>(layer),
                       z0 - 2.0f + 0.6f * static_cast<float>(cell / kColumns)};
    auto* go = cube->Instantiate(at, engine::Quaternion::identity(), loc->transform());
    auto* box = go->GetComponent<BoxBehaviour>();
    box->ActivatePhysics(false);
    BoxesPhysicsInteractions::RegisterBoxCollider(box);
    boxes.push_back(box);
  }
  engine::Application::Get().RunFrame(kStep);
  return true;
}

// How many of `boxes` are in play and awake: what a step is being timed on.
inline int AwakeBoxes(const std::vector<BoxBehaviour*>& boxes) {
  int awake = 0;
  for (BoxBehaviour* box : boxes) {
    if (!box->gameObject()->activeInHierarchy()) continue;
    auto* rb = box->GetComponent<engine::Rigidbody>();
    if (rb && !rb->isKinematic() && !rb->IsSleeping()) ++awake;
  }
  return awake;
}

// A shot every 30 frames, as a busy player aims: press, pull back over ten frames, let go.
// The direction turns from shot to shot so the hole crosses the whole field.
inline void Aim(int frame) {
  int phase = frame % 30;
  if (phase > 11) return;
  float w = static_cast<float>(engine::Screen::width());
  float h = static_cast<float>(engine::Screen::height());
  float pull = static_cast<float>(std::min(phase, 10)) * 0.018f;
  float turn = static_cast<float>(frame / 30) * 2.4f;
  engine::Input::FeedPointer(phase < 11, w * (0.5f + pull * std::sin(turn)),
                             h * (0.36f - pull * std::cos(turn)));
}

}  // namespace bench_field
