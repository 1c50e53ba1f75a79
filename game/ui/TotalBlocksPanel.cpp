#include "game/ui/TotalBlocksPanel.h"

#include "engine/content/TypeBuilder.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"

namespace Quillmoor {

void TotalBlocksPanel::OnEnable() {
  _counter = PlayerInfoPrefs::TotalBlocks().Value();
  Show();
  GameEvents::LevelComplete.Join<&TotalBlocksPanel::LevelComplete>(this);
  GameEvents::LocationComplete.Join<&TotalBlocksPanel::LocationEnded>(this);
  GameEvents::LocationFailed.Join<&TotalBlocksPanel::LocationEnded>(this);
  GameEvents::CollectBlock.Join<&TotalBlocksPanel::CollectBlock>(this);
}

void TotalBlocksPanel::OnDisable() {
  Save();
  GameEvents::LevelComplete.Leave<&TotalBlocksPanel::LevelComplete>(this);
  GameEvents::LocationComplete.Leave<&TotalBlocksPanel::LocationEnded>(this);
  GameEvents::LocationFailed.Leave<&TotalBlocksPanel::LocationEnded>(this);
  GameEvents::CollectBlock.Leave<&TotalBlocksPanel::CollectBlock>(this);
}

void TotalBlocksPanel::CollectBlock() {
  _counter += 1;
  Show();
}

void TotalBlocksPanel::LevelComplete(const std::shared_ptr<GameLevel>& /*level*/) {
  Save();
}

void TotalBlocksPanel::LocationEnded(GameLocation* const& /*location*/) {
  Save();
}

void TotalBlocksPanel::Save() {
  PlayerInfoPrefs::TotalBlocks().SetValue(_counter);
}

void TotalBlocksPanel::Show() {
  if (_blocksCounter) _blocksCounter->text = "BLOCKS: " + PrefsDouble::Format(_counter);
}

ENGINE_REGISTER_TYPE_WITH(TotalBlocksPanel, "TotalBlocksPanel",
                          [](engine::TypeBuilder<TotalBlocksPanel>& t) {
                            t.Field("_blocksCounter", &TotalBlocksPanel::_blocksCounter);
                          });

}  // namespace Quillmoor
