// Content descriptions of the launch input and its rules.

#include "engine/content/TypeBuilder.h"
#include "game/gameplay/GameRulesConfig.h"
#include "game/gameplay/HoleLaunchInputHandler.h"
#include "game/gameplay/HoleLaunchInputUI.h"

ENGINE_REGISTER_TYPE_WITH(
    GameRulesConfig, "GameRulesConfig", [](engine::TypeBuilder<GameRulesConfig>& t) {
      t.Field("canShootWhileMoving", &GameRulesConfig::canShootWhileMoving)
          .Field("limitLaunchNumber", &GameRulesConfig::limitLaunchNumber)
          .Method("SetCanShootWhileMoving", &GameRulesConfig::SetCanShootWhileMoving)
          .Method("SetLimitLaunchNumber", &GameRulesConfig::SetLimitLaunchNumber);
    });

ENGINE_REGISTER_TYPE_WITH(HoleLaunchInputUI, "HoleLaunchInputUI", nullptr);

ENGINE_REGISTER_TYPE_WITH(HoleLaunchInputHandler, "HoleLaunchInputHandler",
                          [](engine::TypeBuilder<HoleLaunchInputHandler>& t) {
                            t.Field("input", &HoleLaunchInputHandler::input)
                                .Field("holeMovement", &HoleLaunchInputHandler::holeMovement)
                                .Field("maxDistance", &HoleLaunchInputHandler::maxDistance)
                                .Field("minDistanceSqr", &HoleLaunchInputHandler::minDistanceSqr)
                                .Field("rules", &HoleLaunchInputHandler::rules);
                          });
