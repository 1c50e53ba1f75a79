#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class GameLevel;
class GameLocation;

namespace Quillmoor {

// A row of dots, one per stage of the level being played: stages behind the player, the one
// in play and those still ahead each in their own colour. Hidden for a level of one stage.
class StageProgress : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Image>> _dots;
  engine::Color _doneColor = {0.45f, 0.9f, 0.5f, 1.0f};
  engine::Color _currentColor = engine::Color::white();
  engine::Color _aheadColor = {0.05f, 0.05f, 0.12f, 0.45f};

  // Stages of the current level, and how many of them are behind the player (the next one is
  // in play unless all are).
  int32_t Stages() const { return stages_; }
  int32_t Done() const { return done_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void LevelInstantiated(const std::shared_ptr<GameLevel>& level);
  void LocationStarted(GameLocation* const& location);
  void LocationComplete(GameLocation* const& location);
  // Where `location` stands in the current level, or -1.
  static int32_t IndexOf(const GameLocation* location);
  void Show();

  int32_t stages_ = 0;
  int32_t done_ = 0;
};

}  // namespace Quillmoor
