#include "game/sequences/LoadSceneAsync.h"

#include <functional>

#include "engine/scene/SceneLoader.h"

namespace Quillmoor {

engine::Routine LoadSceneAsync::Do() {
  _asyncOperation = engine::SceneLoader::LoadSceneAsync(_scene, engine::LoadSceneMode::Additive);
  std::shared_ptr<engine::AsyncOperation> op = _asyncOperation;
  std::function<bool()> done = [op] { return !op || op->isDone(); };
  co_await engine::Until(done);
}

void LoadSceneAsync::Describe(engine::TypeBuilder<LoadSceneAsync>& t) {
  t.Implements<ISequence>().Field("_scene", &LoadSceneAsync::_scene);
}
ENGINE_REGISTER_TYPE(LoadSceneAsync, "LoadSceneAsync");

}  // namespace Quillmoor
