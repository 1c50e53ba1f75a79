#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/LevelCompleteReward.h"
#include "game/ui/WinScreenGiftComponent.h"

class LocationsConfig;

namespace Quillmoor {

// Decides, each time the win screen opens, what it offers: the chest room when the player
// holds three keys or more, else a gift after a bonus level, else the bonus level when one is
// due, else a gift. Exactly one reward panel shows.
class WinScreenController : public engine::Component {
 public:
  engine::Ref<engine::Button> playButton;
  float _pausePlayButton = 3.0f;
  engine::Ref<engine::GameObject> _bonusLevelButton;
  engine::Ref<engine::Text> playButtonText;
  std::shared_ptr<LocationsConfig> locationsConfig;
  engine::Ref<engine::GameObject> giftRoot;
  engine::Ref<engine::GameObject> bonusLevelRoot;
  engine::Ref<engine::GameObject> chestRoomRoot;
  LevelCompleteReward reward = LevelCompleteReward::Gift;
  engine::Ref<WinScreenGiftComponent> _giftComponent;

  // The reward for the progress stored now and the level just completed.
  static LevelCompleteReward Decide(int32_t keys, bool bonusLevelPlayed, int32_t levelComplete,
                                    const LocationsConfig* config);

  void Awake() override;
  void OnEnable() override;

 private:
  void SetCaption(const char* caption);
  engine::Routine ShowPlayButton(float delay);
};

}  // namespace Quillmoor
