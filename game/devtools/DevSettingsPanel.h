#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class PrefsValue;

namespace Quillmoor {
class GameResources;
}

// Edits the stored progress, currencies, skins and gameplay type; its buttons are bound in
// content, with the amounts they change.
class DevSettingsPanel : public engine::Component {
 public:
  std::shared_ptr<Quillmoor::GameResources> _skins;
  engine::Ref<engine::Text> _gameplayTypeText;
  engine::Ref<engine::Text> _loggerText;

  DevSettingsPanel() { receivesFrameCalls_ = false; }

  void Setup(engine::GameObject* chestRoom, engine::GameObject* logger);

  void BackButtonClick();
  void StarsButtonClick(int32_t change);
  void KeysButtonClick(int32_t change);
  void LevelsButtonClick(int32_t change);
  void BonusLevelButton();
  void UnlockAllSkins();
  void ClearAllButtonClick();
  void LoggerButtonClick();
  void GameplayTypeButton();
  void ChestRoomButtonClick();

 private:
  // Adds `change`, or goes to 0 where it would take the value below 0.
  static void AddDownToZero(PrefsValue& value, int32_t change);
  static void Reload(bool bonus);
  void ShowGameplayType();
  void SetLoggerText(bool on);

  engine::Ref<engine::GameObject> _chestRoom;
  engine::Ref<engine::GameObject> _logger;
};
