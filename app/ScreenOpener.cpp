#include "app/ScreenOpener.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/core/ScreensState.h"
#include "game/levels/LocationsConfig.h"
#include "game/ui/chest/ChestController.h"
#include "game/ui/chest/IChestItem.h"
#include "game/ui/chest/WinScreenOpenChestRoom.h"

namespace {

// Settled: the camera has glided in and the main screen's entrance has played.
constexpr int kFramesBeforeOpening = 30;
// The win screen's chest offer comes up before its button is pressed.
constexpr int kFramesBeforeChest = 30;

template <class T>
T* FindActive() {
  for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    for (auto* found : root->GetComponentsInChildren<T>())
      if (found->isActiveAndEnabled()) return found;
  return nullptr;
}

// Taps the first locked chest of the room, as a finger would; false when none is left.
bool TapLockedChest() {
  auto* room = FindActive<Chest::ChestController>();
  if (room == nullptr) return false;
  for (Chest::IChestItem* chest : room->ChestItems()) {
    auto* rect = chest->Owner()->GetComponent<engine::RectTransform>();
    if (!chest->IsLocked() || rect == nullptr) continue;
    engine::Vector2 at = rect->worldRect().center();
    engine::Input::InjectPress(at);
    engine::Input::InjectRelease(at);
    return true;
  }
  return false;
}

}  // namespace

void ScreenOpener::Prepare() {
  if (screen_ == "chest" || screen_ == "chest-spent") PlayerInfoPrefs::Keys().SetValue(3);
  if (screen_ == "bonus") {
    auto config = engine::Resources::Load<LocationsConfig>("LocationsConfig");
    int32_t level = PlayerInfoPrefs::LevelComplete().Value();
    // The win screen asks about the levels completed so far, which here stay as stored.
    for (int32_t n = level; config && n < level + 100; ++n)
      if (config->BonusAfterLevel(n)) {
        PlayerInfoPrefs::LevelComplete().SetValue(n);
        return;
      }
    engine::Log::Warning("--open bonus: no level within reach is followed by a bonus offer");
  }
}

void ScreenOpener::BeforeFrame() {
  if (done_ || screen_.empty() || !GameEvents::CurrentLevel()) return;
  ++framesStanding_;
  if (!opened_) {
    if (framesStanding_ < kFramesBeforeOpening) return;
    opened_ = true;
    framesStanding_ = 0;
    if (screen_ == "store") {
      ScreensState::PushScreen(AppScreen::Shop, true, false);
    } else if (screen_ == "play") {
      ScreensState::PushScreen(AppScreen::Gameplay, true, false);
    } else if (screen_ == "failed") {
      ScreensState::PushScreen(AppScreen::Gameplay, true, false);
      ScreensState::PushScreen(AppScreen::LevelFailed, true, false);
    } else {
      // The win screen decides its own offer from what is stored.
      ScreensState::PushScreen(AppScreen::Gameplay, true, false);
      ScreensState::PushScreen(AppScreen::LevelComplete, true, false);
    }
    done_ = screen_ != "chest" && screen_ != "chest-spent";
    engine::Log::Info("--open " + screen_ + ": opened");
    return;
  }
  if (framesStanding_ < kFramesBeforeChest) return;
  if (!inChestRoom_) {
    inChestRoom_ = true;
    framesStanding_ = 0;
    if (auto* offer = FindActive<Chest::WinScreenOpenChestRoom>())
      offer->OnClick();
    else
      engine::Log::Warning("--open chest: the win screen offers no chest room");
    done_ = screen_ == "chest";
    return;
  }
  // chest-spent: the three keys go on chests, one tap at a time.
  framesStanding_ = 0;
  if (taps_ >= 3 || !TapLockedChest()) done_ = true;
  ++taps_;
}
