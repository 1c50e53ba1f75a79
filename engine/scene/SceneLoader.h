#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "engine/content/ContentErrors.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/LoadSceneMode.h"

namespace engine {

class Scene;

// Scenes from content/scenes/<name>.json ({"roots": [objects]}), by name or by build index.
// A scene is built inactive, its references resolved, and only then activated (Awake and
// OnEnable parent-first), after the scenes it replaces are unloaded. A scene with an error does
// not load at all and the scenes already loaded stay.
class SceneLoader {
 public:
  // At once; null, with the errors in the log, when the scene does not load.
  static Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // The same with the errors added to `errors` instead of logged.
  static Scene* LoadScene(int buildIndex, LoadSceneMode mode, ContentErrors& errors);

  // Over the next frames (at the end of each): read, then build a few root objects per frame,
  // then activate. Loads and unloads run one after another in request order.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads the first loaded scene of that name, with every object in it, at the end of the
  // frame.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  static bool UnloadScene(const std::string& name);

  // Builds the scene unseen and throws it away, collecting its errors: the validator's check.
  static bool Check(const std::string& name, ContentErrors& errors, ContentErrors& problems);

  // The scene at `buildIndex` loads only when it holds a component of `componentType`: the
  // program cannot go on without one. A load that fails for any reason logs one line: the
  // error at fault and how many more there are.
  static void Require(int buildIndex, std::type_index componentType);
  // The validator's check that the build lists a scene at every index something is required of.
  static void CheckRequiredScenes(ContentErrors& errors);

  // Root objects built per frame by an asynchronous load.
  static constexpr int kRootsPerFrame = 8;

  // Drops pending operations and requirements; tests start from here.
  static void Reset();

 private:
  friend struct SceneLoaderAccess;
  static void MarkLoaded(Scene& scene, bool loaded);
  static void SetProgress(AsyncOperation& op, float progress);
  static void Complete(AsyncOperation& op, Scene* scene, bool failed);
};

}  // namespace engine
