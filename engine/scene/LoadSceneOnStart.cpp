#include "engine/scene/LoadSceneOnStart.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

void LoadSceneOnStart::Start() {
  if (scene.empty()) {
    Log::Error("LoadSceneOnStart has no scene to load");
    return;
  }
  SceneLoader::LoadSceneAsync(scene);
}

ENGINE_REGISTER_TYPE_WITH(LoadSceneOnStart, "LoadSceneOnStart",
                          [](TypeBuilder<LoadSceneOnStart>& t) {
                            t.Field("scene", &LoadSceneOnStart::scene);
                          });

}  // namespace engine
