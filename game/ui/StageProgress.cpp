#include "game/ui/StageProgress.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "game/core/GameEvents.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"

namespace Quillmoor {

void StageProgress::OnEnable() {
  LevelLoader::LevelInstantiated.Join<&StageProgress::LevelInstantiated>(this);
  GameEvents::LocationStarted.Join<&StageProgress::LocationStarted>(this);
  GameEvents::LocationComplete.Join<&StageProgress::LocationComplete>(this);
  LocationStarted(GameEvents::CurrentLocation());
}

void StageProgress::OnDisable() {
  LevelLoader::LevelInstantiated.Leave<&StageProgress::LevelInstantiated>(this);
  GameEvents::LocationStarted.Leave<&StageProgress::LocationStarted>(this);
  GameEvents::LocationComplete.Leave<&StageProgress::LocationComplete>(this);
}

int32_t StageProgress::IndexOf(const GameLocation* location) {
  const std::shared_ptr<GameLevel>& level = GameEvents::CurrentLevel();
  if (!level || location == nullptr) return -1;
  for (size_t i = 0; i < level->Locations.size(); ++i)
    if (level->Locations[i].Location() == location) return static_cast<int32_t>(i);
  return -1;
}

void StageProgress::LevelInstantiated(const std::shared_ptr<GameLevel>& level) {
  stages_ = level ? static_cast<int32_t>(level->Locations.size()) : 0;
  done_ = 0;
  Show();
}

void StageProgress::LocationStarted(GameLocation* const& location) {
  const std::shared_ptr<GameLevel>& level = GameEvents::CurrentLevel();
  stages_ = level ? static_cast<int32_t>(level->Locations.size()) : 0;
  // A stage of another level (one being torn down) says nothing about this one.
  int32_t index = IndexOf(location);
  done_ = index < 0 ? 0 : index;
  Show();
}

void StageProgress::LocationComplete(GameLocation* const& location) {
  int32_t index = IndexOf(location);
  if (index >= 0 && index + 1 > done_) done_ = index + 1;
  Show();
}

void StageProgress::Show() {
  bool shown = stages_ > 1;
  for (size_t i = 0; i < _dots.size(); ++i) {
    engine::Image* dot = _dots[i].get();
    if (dot == nullptr) continue;
    auto index = static_cast<int32_t>(i);
    dot->gameObject()->SetActive(shown && index < stages_);
    dot->color = index < done_ ? _doneColor : index == done_ ? _currentColor : _aheadColor;
  }
}

ENGINE_REGISTER_TYPE_WITH(StageProgress, "StageProgress",
                          [](engine::TypeBuilder<StageProgress>& t) {
                            t.Field("_dots", &StageProgress::_dots)
                                .Field("_doneColor", &StageProgress::_doneColor)
                                .Field("_currentColor", &StageProgress::_currentColor)
                                .Field("_aheadColor", &StageProgress::_aheadColor);
                          });

}  // namespace Quillmoor
