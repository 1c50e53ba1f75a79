#pragma once

#include "app/FreshWorld.h"
// What tests use alongside it.
#include "engine/core/Screen.h"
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
#include "game/levels/LevelLoader.h"

// A fresh engine for the next test: see FreshWorld. Tests and benchmarks start from here.
inline void ResetEverything() {
  FreshWorld::Reset();
}
