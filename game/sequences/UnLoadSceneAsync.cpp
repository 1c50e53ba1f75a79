#include "game/sequences/UnLoadSceneAsync.h"

#include "engine/scene/SceneLoader.h"

namespace Quillmoor {

engine::Routine UnLoadSceneAsync::Do() {
  engine::SceneLoader::UnloadSceneAsync(_scene);
  co_await engine::NextFrame();
}

void UnLoadSceneAsync::Describe(engine::TypeBuilder<UnLoadSceneAsync>& t) {
  t.Implements<ISequence>().Field("_scene", &UnLoadSceneAsync::_scene);
}
ENGINE_REGISTER_TYPE(UnLoadSceneAsync, "UnLoadSceneAsync");

}  // namespace Quillmoor
