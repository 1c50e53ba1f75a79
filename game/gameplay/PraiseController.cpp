#include "game/gameplay/PraiseController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Time.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/BoxBehaviour.h"

void PraiseController::Awake() {
  GameEvents::HoleLaunched.Join<&PraiseController::GameEvents_HoleLaunched>(this);
  GameEvents::BoxFell.Join<&PraiseController::GameEvents_BoxFell>(this);
}

void PraiseController::GameEvents_HoleLaunched() {
  praisedThisLaunch_ = false;
  boxesFell_ = 0;
}

void PraiseController::GameEvents_BoxFell(GameLocation* const& /*location*/,
                                          BoxBehaviour* const& box) {
  if (praisedThisLaunch_ || box == nullptr) return;
  if (box->Collectable()) ++boxesFell_;
  if (box->EndsGame()) {
    praisedThisLaunch_ = true;
    return;
  }
  // A fall inside the cooldown keeps the launch's chance for a later fall.
  if (engine::Time::time < praiseTimeBlock_) return;
  if (boxesFell_ <= _praiseTarget) return;
  praisedThisLaunch_ = true;
  praiseTimeBlock_ = engine::Time::time + _cooldownTime;
  Praise.Raise();
}

ENGINE_REGISTER_TYPE_WITH(PraiseController, "PraiseController",
                          [](engine::TypeBuilder<PraiseController>& t) {
                            t.Field("_praiseTarget", &PraiseController::_praiseTarget)
                                .Field("_cooldownTime", &PraiseController::_cooldownTime);
                          });
