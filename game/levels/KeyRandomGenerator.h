#pragma once

#include <memory>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/levels/GameLevel.h"

class BoxBehaviour;
class GameLocation;

// Hides at most one key per level, by chance, on one of its stages while the player holds
// fewer than three; a key left lying there freezes when the next stage starts.
class KeyRandomGenerator : public engine::Component {
 public:
  static constexpr int32_t kMaxKeys = 3;

  std::shared_ptr<engine::Template> keyPrefab;
  engine::Vector2 randomPosMin;
  engine::Vector2 randomPosMax;
  float posY = 0.0f;
  float dropChance = 0.0f;

  GameLocation* LocationToSpawnKey() const { return locationToSpawnKey_.get(); }
  BoxBehaviour* Key() const { return key_.get(); }

  void Start() override;

 private:
  void LevelLoader_LevelInstantiated(const std::shared_ptr<GameLevel>& level);
  void GameEvents_LocationStarted(GameLocation* const& location);
  void GameEvents_LevelComplete(const std::shared_ptr<GameLevel>& level);
  void FreezeKey();

  engine::Ref<GameLocation> locationToSpawnKey_;
  engine::Ref<BoxBehaviour> key_;
};
