#include "game/ui/WinScreenController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LocationsConfig.h"

namespace Quillmoor {

namespace {
void Show(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}
}  // namespace

LevelCompleteReward WinScreenController::Decide(int32_t keys, bool bonusLevelPlayed,
                                                int32_t levelComplete,
                                                const LocationsConfig* config) {
  if (keys > 2) return LevelCompleteReward::ChestRoom;
  if (bonusLevelPlayed) return LevelCompleteReward::Gift;
  if (config && config->BonusAfterLevel(levelComplete)) return LevelCompleteReward::BonusLevel;
  return LevelCompleteReward::Gift;
}

void WinScreenController::Awake() {
  if (!locationsConfig)
    engine::Log::Error("WinScreenController: no locations config on " + name() +
                       "; no bonus level is offered");
}

void WinScreenController::OnEnable() {
  if (playButton) Show(playButton->gameObject(), false);
  Show(_bonusLevelButton.get(), false);

  const auto& level = GameEvents::CurrentLevel();
  reward = Decide(PlayerInfoPrefs::Keys().Value(), level && level->BonusLevel,
                  PlayerInfoPrefs::LevelComplete().Value(), locationsConfig.get());
  Show(giftRoot.get(), reward == LevelCompleteReward::Gift);
  Show(bonusLevelRoot.get(), reward == LevelCompleteReward::BonusLevel);
  Show(chestRoomRoot.get(), reward == LevelCompleteReward::ChestRoom);

  switch (reward) {
    case LevelCompleteReward::ChestRoom:
      SetCaption("NEXT LEVEL");
      break;
    case LevelCompleteReward::Gift:
      if (_giftComponent) _giftComponent->ShowGift();
      SetCaption("NEXT LEVEL");
      StartRoutine(ShowPlayButton(_pausePlayButton));
      break;
    case LevelCompleteReward::BonusLevel:
      SetCaption("TAP TO PLAY");
      Show(_bonusLevelButton.get(), true);
      break;
  }
}

void WinScreenController::SetCaption(const char* caption) {
  if (playButtonText) playButtonText->text = caption;
}

engine::Routine WinScreenController::ShowPlayButton(float delay) {
  co_await engine::Seconds(delay);
  if (playButton) playButton->gameObject()->SetActive(true);
}

ENGINE_REGISTER_ENUM(LevelCompleteReward, "LevelCompleteReward",
                     {{"ChestRoom", LevelCompleteReward::ChestRoom},
                      {"Gift", LevelCompleteReward::Gift},
                      {"BonusLevel", LevelCompleteReward::BonusLevel}});

ENGINE_REGISTER_TYPE_WITH(WinScreenController, "WinScreenController",
                          [](engine::TypeBuilder<WinScreenController>& t) {
                            t.Field("playButton", &WinScreenController::playButton)
                                .Field("_pausePlayButton", &WinScreenController::_pausePlayButton)
                                .Field("_bonusLevelButton", &WinScreenController::_bonusLevelButton)
                                .Field("playButtonText", &WinScreenController::playButtonText)
                                .Field("locationsConfig", &WinScreenController::locationsConfig)
                                .Field("giftRoot", &WinScreenController::giftRoot)
                                .Field("bonusLevelRoot", &WinScreenController::bonusLevelRoot)
                                .Field("chestRoomRoot", &WinScreenController::chestRoomRoot)
                                .Field("_giftComponent", &WinScreenController::_giftComponent);
                          });

}  // namespace Quillmoor
