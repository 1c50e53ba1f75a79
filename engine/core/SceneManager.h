#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class GameObject;

// The loaded scenes, the active one, and the scene of objects kept across loads. Scenes are
// loaded from content by engine::SceneLoader (engine/scene).
class SceneManager {
 public:
  static Scene& GetActiveScene();
  static void SetActiveScene(Scene& scene);
  static Scene& CreateScene(const std::string& name, int buildIndex = -1);
  static Scene* GetSceneByName(const std::string& name);
  static Scene* GetSceneByBuildIndex(int buildIndex);
  static int sceneCount();
  static Scene& GetSceneAt(int index);
  // Destroys the scene's objects at once and forgets it. The kept-objects scene stays.
  static void UnloadScene(Scene& scene);
  // Moves a root object (or the root of the given object) into the scene that survives loads.
  static void DontDestroyOnLoad(GameObject* go);
  static Scene& KeptScene();
  // The scene new root objects go to while content builds a scene in the background.
  static void MoveToScene(GameObject* root, Scene& scene);

  // Forgets every scene (the objects must be gone already); tests start from here.
  static void Reset();
};

}  // namespace engine
