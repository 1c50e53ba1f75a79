#include "game/sequences/LoadScene.h"

#include "engine/scene/SceneLoader.h"

namespace Quillmoor {

engine::Routine LoadScene::Do() {
  engine::SceneLoader::LoadScene(_scene, engine::LoadSceneMode::Single);
  co_return;
}

void LoadScene::Describe(engine::TypeBuilder<LoadScene>& t) {
  t.Implements<ISequence>().Field("_scene", &LoadScene::_scene);
}
ENGINE_REGISTER_TYPE(LoadScene, "LoadScene");

}  // namespace Quillmoor
