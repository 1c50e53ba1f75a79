#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/StaticEvent.h"

class BoxBehaviour;
class GameLocation;

// Decides when a shot earns praise: more than `_praiseTarget` collectable boxes in one launch,
// at most once per launch, never within `_cooldownTime` of the last praise. A box that ends
// the game spoils the launch's praise.
class PraiseController : public engine::Component {
 public:
  int32_t _praiseTarget = 2;
  float _cooldownTime = 0.0f;

  static inline engine::StaticEvent<> Praise;

  bool PraisedThisLaunch() const { return praisedThisLaunch_; }
  int32_t BoxesFell() const { return boxesFell_; }

  void Awake() override;

 private:
  void GameEvents_HoleLaunched();
  void GameEvents_BoxFell(GameLocation* const& location, BoxBehaviour* const& box);

  bool praisedThisLaunch_ = false;
  int32_t boxesFell_ = 0;
  double praiseTimeBlock_ = 0.0;
};
