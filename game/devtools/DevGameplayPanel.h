#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class GameLocation;

// Jumps between levels and stages during play, and shows where play is.
class DevGameplayPanel : public engine::Component {
 public:
  engine::Ref<engine::Button> _stageSelectionButton;
  engine::Ref<engine::Button> _prevLevelButton;
  engine::Ref<engine::Button> _nextLevelButton;
  engine::Ref<engine::Button> _mainScreenButton;
  engine::Ref<engine::Button> _completeStageButton;
  engine::Ref<engine::Button> _resetStageButton;
  engine::Ref<engine::GameObject> _stageSelector;
  engine::Ref<engine::Text> _levelCounter;
  engine::Ref<engine::Text> _stageCounter;

  static constexpr float kResetStageInterval = 0.4f;

  void Awake() override;

  void PrevLevel();
  void NextLevel();
  void MainScreen();
  void CompleteStage();
  void ResetStage();

 private:
  void LevelCompleteChanged(const int32_t& levelComplete);
  void LocationStarted(GameLocation* const& location);
  // Back to the main screen, the level of the stored progress loaded, and straight into play.
  static void ReloadIntoPlay();
  static bool CurrentBonus();
  engine::Routine ResetRoutine(int32_t stagesComplete);
};
