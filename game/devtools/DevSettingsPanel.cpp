#include "game/devtools/DevSettingsPanel.h"

#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/core/ScreensState.h"
#include "game/levels/LevelLoader.h"
#include "game/skins/GameResources.h"

void DevSettingsPanel::Setup(engine::GameObject* chestRoom, engine::GameObject* logger) {
  _chestRoom = chestRoom;
  _logger = logger;
  ShowGameplayType();
  SetLoggerText(logger != nullptr && logger->activeSelf());
}

void DevSettingsPanel::BackButtonClick() {
  engine::Object::Destroy(gameObject());
}

void DevSettingsPanel::AddDownToZero(PrefsValue& value, int32_t change) {
  // In 64 bits: the negation of the lowest stored value does not fit 32.
  if (static_cast<int64_t>(change) < -static_cast<int64_t>(value.Value()))
    value.SetValue(0);
  else
    value.Add(change);
}

void DevSettingsPanel::StarsButtonClick(int32_t change) {
  AddDownToZero(PlayerInfoPrefs::Stars(), change);
}

void DevSettingsPanel::KeysButtonClick(int32_t change) {
  AddDownToZero(PlayerInfoPrefs::Keys(), change);
}

void DevSettingsPanel::LevelsButtonClick(int32_t change) {
  PrefsValue& levels = PlayerInfoPrefs::LevelComplete();
  if (static_cast<int64_t>(change) < -static_cast<int64_t>(levels.Value())) {
    levels.SetValue(0);
    return;
  }
  levels.Add(change);
  Reload(false);
}

void DevSettingsPanel::BonusLevelButton() {
  Reload(true);
}

void DevSettingsPanel::Reload(bool bonus) {
  ScreensState::PopScreenUntil(AppScreen::Main, false);
  LevelLoader::RequestLoadLevel(PlayerInfoPrefs::NextLevel(), bonus);
}

void DevSettingsPanel::UnlockAllSkins() {
  if (!_skins) {
    engine::Log::Warning("the settings panel has no skins");
    return;
  }
  for (const auto& entry : _skins->HoleSettings())
    if (entry.second) PlayerInfoPrefs::StoreItem(*entry.second).SetIsLocked(false);
  // Lock states are not saved as they are set.
  engine::KeyValueStore::Current().Save();
}

void DevSettingsPanel::ClearAllButtonClick() {
  // For good: the teardown after the quit must not store anything again.
  engine::KeyValueStore::Current().DeleteAllForGood();
  engine::Application::Quit();
}

void DevSettingsPanel::LoggerButtonClick() {
  engine::GameObject* logger = _logger.get();
  if (logger == nullptr) {
    engine::Log::Warning("the settings panel has no event log");
    return;
  }
  const bool on = !logger->activeSelf();
  SetLoggerText(on);
  logger->SetActive(on);
}

void DevSettingsPanel::GameplayTypeButton() {
  PrefsValue& mode = PlayerInfoPrefs::LimitedLaunchesMode();
  mode.SetValue(mode.Value() == 2 ? 1 : 2);
  ShowGameplayType();
}

void DevSettingsPanel::ChestRoomButtonClick() {
  if (!_chestRoom) {
    engine::Log::Warning("the settings panel has no chest room");
    return;
  }
  _chestRoom->SetActive(true);
}

void DevSettingsPanel::ShowGameplayType() {
  if (!_gameplayTypeText) return;
  _gameplayTypeText->text =
      std::string("Gameplay Type: ") +
      (PlayerInfoPrefs::LimitedLaunchesMode().Value() == 2 ? "15 attempts" : "unlimited");
}

void DevSettingsPanel::SetLoggerText(bool on) {
  if (_loggerText) _loggerText->text = on ? "Log Enabled" : "Log Disabled";
}

ENGINE_REGISTER_TYPE_WITH(DevSettingsPanel, "DevSettingsPanel",
                          [](engine::TypeBuilder<DevSettingsPanel>& t) {
                            t.Field("_skins", &DevSettingsPanel::_skins);
                            t.Field("_gameplayTypeText", &DevSettingsPanel::_gameplayTypeText);
                            t.Field("_loggerText", &DevSettingsPanel::_loggerText);
                            t.Method("BackButtonClick", &DevSettingsPanel::BackButtonClick);
                            t.Method("StarsButtonClick", &DevSettingsPanel::StarsButtonClick);
                            t.Method("KeysButtonClick", &DevSettingsPanel::KeysButtonClick);
                            t.Method("LevelsButtonClick", &DevSettingsPanel::LevelsButtonClick);
                            t.Method("BonusLevelButton", &DevSettingsPanel::BonusLevelButton);
                            t.Method("UnlockAllSkins", &DevSettingsPanel::UnlockAllSkins);
                            t.Method("ClearAllButtonClick", &DevSettingsPanel::ClearAllButtonClick);
                            t.Method("LoggerButtonClick", &DevSettingsPanel::LoggerButtonClick);
                            t.Method("GameplayTypeButton", &DevSettingsPanel::GameplayTypeButton);
                            t.Method("ChestRoomButtonClick",
                                     &DevSettingsPanel::ChestRoomButtonClick);
                          });
