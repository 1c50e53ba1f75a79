#include "game/devtools/DevGameplayPanel.h"

#include <string>

#include "engine/content/TypeBuilder.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/core/ScreensState.h"
#include "game/gameplay/GameLocation.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"

void DevGameplayPanel::Awake() {
  auto wire = [this](engine::Ref<engine::Button>& button, void (DevGameplayPanel::*click)()) {
    if (!button) return;
    engine::Ref<DevGameplayPanel> self(this);
    button->onClick.AddListener([self, click] {
      if (self) (self.get()->*click)();
    });
  };
  if (_stageSelectionButton) {
    engine::Ref<engine::GameObject> selector = _stageSelector;
    _stageSelectionButton->onClick.AddListener([selector] {
      if (selector) selector->SetActive(true);
    });
  }
  wire(_prevLevelButton, &DevGameplayPanel::PrevLevel);
  wire(_nextLevelButton, &DevGameplayPanel::NextLevel);
  wire(_resetStageButton, &DevGameplayPanel::ResetStage);
  wire(_completeStageButton, &DevGameplayPanel::CompleteStage);
  wire(_mainScreenButton, &DevGameplayPanel::MainScreen);

  PlayerInfoPrefs::LevelComplete().Changed.Join<&DevGameplayPanel::LevelCompleteChanged>(this);
  GameEvents::LocationStarted.Join<&DevGameplayPanel::LocationStarted>(this);
  LevelCompleteChanged(PlayerInfoPrefs::LevelComplete().Value());
  if (GameLocation* current = GameEvents::CurrentLocation()) LocationStarted(current);
}

void DevGameplayPanel::LevelCompleteChanged(const int32_t& levelComplete) {
  if (_levelCounter)
    _levelCounter->text = "Level" + std::to_string(static_cast<int64_t>(levelComplete) + 1);
}

void DevGameplayPanel::LocationStarted(GameLocation* const& location) {
  if (!_stageCounter || location == nullptr) return;
  std::string name = location->name();
  const std::string clone = "(Clone)";
  for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone, at))
    name.erase(at, clone.size());
  _stageCounter->text = "Stage: " + name;
}

bool DevGameplayPanel::CurrentBonus() {
  // Before any level is loaded there is no bonus level to stay in.
  const auto& level = GameEvents::CurrentLevel();
  return level && level->BonusLevel;
}

void DevGameplayPanel::ReloadIntoPlay() {
  ScreensState::PopScreenUntil(AppScreen::Main, false);
  LevelLoader::RequestLoadLevel(PlayerInfoPrefs::NextLevel(), CurrentBonus());
  ScreensState::PushScreen(AppScreen::Gameplay, true, false);
}

void DevGameplayPanel::PrevLevel() {
  PrefsValue& levels = PlayerInfoPrefs::LevelComplete();
  if (levels.Value() > 0) levels.Add(-1);
  ReloadIntoPlay();
}

void DevGameplayPanel::NextLevel() {
  PlayerInfoPrefs::LevelComplete().Add(1);
  ReloadIntoPlay();
}

void DevGameplayPanel::MainScreen() {
  ScreensState::PopScreenUntil(AppScreen::Main, true);
  LevelLoader::RequestLoadLevel(PlayerInfoPrefs::NextLevel(), CurrentBonus());
}

void DevGameplayPanel::CompleteStage() {
  GameEvents::InvokeLocationComplete();
}

void DevGameplayPanel::ResetStage() {
  StartRoutine(ResetRoutine(GameEvents::StagesComplete()));
}

engine::Routine DevGameplayPanel::ResetRoutine(int32_t stagesComplete) {
  ReloadIntoPlay();
  for (int32_t i = 0; i < stagesComplete; ++i) {
    co_await engine::Seconds(kResetStageInterval);
    GameEvents::InvokeLocationComplete();
  }
}

ENGINE_REGISTER_TYPE_WITH(
    DevGameplayPanel, "DevGameplayPanel", [](engine::TypeBuilder<DevGameplayPanel>& t) {
      t.Field("_stageSelectionButton", &DevGameplayPanel::_stageSelectionButton);
      t.Field("_prevLevelButton", &DevGameplayPanel::_prevLevelButton);
      t.Field("_nextLevelButton", &DevGameplayPanel::_nextLevelButton);
      t.Field("_mainScreenButton", &DevGameplayPanel::_mainScreenButton);
      t.Field("_completeStageButton", &DevGameplayPanel::_completeStageButton);
      t.Field("_resetStageButton", &DevGameplayPanel::_resetStageButton);
      t.Field("_stageSelector", &DevGameplayPanel::_stageSelector);
      t.Field("_levelCounter", &DevGameplayPanel::_levelCounter);
      t.Field("_stageCounter", &DevGameplayPanel::_stageCounter);
    });
