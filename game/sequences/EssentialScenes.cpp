/*
 * Gives the scene loader one requirement per component type: AppLoading for scene 0, and the four
 * types in the loop for the game scene. The game scene's index comes from the constant AppLoading
 * loads by, so the two cannot disagree.
 */
#include "game/sequences/EssentialScenes.h"

#include <typeindex>

#include "engine/scene/SceneLoader.h"
#include "game/flow/GameEventsHandler.h"
#include "game/gameplay/HoleController.h"
#include "game/gameplay/HoleLaunchInputHandler.h"
#include "game/levels/LevelLoader.h"
#include "game/sequences/AppLoading.h"

namespace Quillmoor {

void EssentialScenes::Require() {
  engine::SceneLoader::Require(0, typeid(AppLoading));
  for (std::type_index type :
       {std::type_index(typeid(LevelLoader)), std::type_index(typeid(GameEventsHandler)),
        std::type_index(typeid(HoleController)), std::type_index(typeid(HoleLaunchInputHandler))})
    engine::SceneLoader::Require(AppLoading::kGameSceneIndex, type);
}

}  // namespace Quillmoor
