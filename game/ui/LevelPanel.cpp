#include "game/ui/LevelPanel.h"

#include <string>

#include "engine/content/TypeBuilder.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"

namespace Quillmoor {

void LevelPanel::OnEnable() {
  _level = &PlayerInfoPrefs::LevelComplete();
  LevelLoader::LevelInstantiated.Join<&LevelPanel::LevelInstantiated>(this);
  Show("LEVEL " + std::to_string(static_cast<int64_t>(_level->Value()) + 1));
}

void LevelPanel::OnDisable() {
  if (_level) LevelLoader::LevelInstantiated.Leave<&LevelPanel::LevelInstantiated>(this);
}

void LevelPanel::LevelInstantiated(const std::shared_ptr<GameLevel>& level) {
  if (!level) return;
  Show(level->BonusLevel ? std::string("BONUS LEVEL")
                         : "LEVEL " + std::to_string(level->LevelNumber));
}

void LevelPanel::Show(const std::string& text) {
  if (_text) _text->text = text;
}

ENGINE_REGISTER_TYPE_WITH(LevelPanel, "LevelPanel", [](engine::TypeBuilder<LevelPanel>& t) {
  t.Field("_text", &LevelPanel::_text);
});

}  // namespace Quillmoor
