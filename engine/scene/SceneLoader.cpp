#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "engine/content/BuildSettings.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/content/ResourcePath.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/Application.h"
#include "engine/loop/FrameSystem.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// What the loader's helpers may change on scenes and operations.
struct SceneLoaderAccess {
  static void MarkLoaded(Scene& scene, bool loaded) { SceneLoader::MarkLoaded(scene, loaded); }
  static void Progress(AsyncOperation& op, float p) { SceneLoader::SetProgress(op, p); }
  static void Done(AsyncOperation& op, Scene* scene, bool failed) {
    SceneLoader::Complete(op, scene, failed);
  }
};

void SceneLoader::MarkLoaded(Scene& scene, bool loaded) {
  scene.loaded_ = loaded;
}

void SceneLoader::SetProgress(AsyncOperation& op, float progress) {
  op.progress_ = progress;
}

void SceneLoader::Complete(AsyncOperation& op, Scene* scene, bool failed) {
  op.done_ = true;
  op.failed_ = failed;
  op.scene_ = scene;
  op.progress_ = 1.0f;
}

namespace {

struct Requirement {
  int buildIndex;
  std::type_index type;
};

std::vector<Requirement>& Requirements() {
  static std::vector<Requirement> requirements;
  return requirements;
}

std::string NoSceneAt(int buildIndex) {
  return "lists no scene at build index " + std::to_string(buildIndex);
}

void LogFailure(const std::string& name, const ContentErrors& errors) {
  Log::Error("scene '" + name + "' does not load: " + errors.Summary());
}

bool SceneExists(const Scene* scene) {
  for (int i = 0; i < SceneManager::sceneCount(); ++i)
    if (&SceneManager::GetSceneAt(i) == scene) return true;
  return false;
}

// One scene being built, step by step or in one go.
class SceneBuild {
 public:
  SceneBuild(std::string name, LoadSceneMode mode) : name_(std::move(name)), mode_(mode) {
    builder_ = std::make_unique<ObjectBuilder>(errors_, problems_);
  }

  // Reads the file and makes the (still unloaded) scene; false when the file is unfit.
  bool Begin() {
    std::string normalized, error;
    if (!ResourcePath::Normalize(name_, normalized, error)) {
      errors_.Add({"", "", "", "scene '" + name_ + "': " + error});
      return false;
    }
    name_ = normalized;
    std::string file = "scenes/" + name_ + ".json";
    doc_ = JsonDocument::Load(Resources::FilePath("scenes", name_), file, errors_);
    if (!doc_) return false;
    const auto& root = doc_->root();
    auto roots = root.is_object() ? root.find("roots") : root.end();
    if (!root.is_object() || roots == root.end() || !roots->is_array()) {
      errors_.Add({file, "", "", "a scene is {\"roots\": [objects]}"});
      return false;
    }
    for (auto it = root.begin(); it != root.end(); ++it)
      if (it.key() != "roots") errors_.Add({file, "", it.key(), "unknown key of a scene"});
    if (!errors_.empty()) return false;
    builder_->thorough = Resources::validating();
    scene_ = &SceneManager::CreateScene(name_, BuildSettings::IndexOf(name_));
    SceneLoaderAccess::MarkLoaded(*scene_, false);
    scope_ = builder_->BeginScene(*doc_);
    return true;
  }

  // Builds up to `count` more roots; true once all are built.
  bool BuildRoots(size_t count) {
    const auto& roots = doc_->root()["roots"];
    for (size_t n = 0; n < count && next_ < roots.size(); ++n, ++next_) {
      bool active = true;
      GameObject* go = builder_->BuildSceneRoot(scope_, roots[next_], *scene_, active);
      if (go) roots_.push_back({go->handle(), active});
    }
    return next_ >= roots.size();
  }

  float BuiltFraction() const {
    size_t total = doc_ ? doc_->root()["roots"].size() : 0;
    return total == 0 ? 1.0f : static_cast<float>(next_) / static_cast<float>(total);
  }

  // References, checks, then either activation or a clean removal.
  Scene* Finish(bool activate) {
    if (scene_ == nullptr || !SceneExists(scene_)) {
      errors_.Add({"scenes/" + name_ + ".json", "", "", "the scene was unloaded while loading"});
      scene_ = nullptr;
      return nullptr;
    }
    builder_->ResolveRefs();
    if (errors_.empty()) CheckRequirements();
    if (errors_.empty()) builder_->RunChecks();
    if (!errors_.empty() || !activate) {
      SceneManager::UnloadScene(*scene_);
      scene_ = nullptr;
      return nullptr;
    }
    if (!Resources::validating()) problems_.Log(LogLevel::Warning);
    if (mode_ == LoadSceneMode::Single) {
      std::vector<Scene*> others;
      for (int i = 0; i < SceneManager::sceneCount(); ++i)
        if (&SceneManager::GetSceneAt(i) != scene_) others.push_back(&SceneManager::GetSceneAt(i));
      for (Scene* s : others) SceneManager::UnloadScene(*s);
      SceneManager::SetActiveScene(*scene_);
    }
    SceneLoaderAccess::MarkLoaded(*scene_, true);
    for (auto& [handle, active] : roots_) {
      auto* go = static_cast<GameObject*>(handle->object);
      if (go) go->SetActive(active);
    }
    return scene_;
  }

  // What must be in a scene at its build index.
  void CheckRequirements() {
    for (const Requirement& r : Requirements()) {
      if (r.buildIndex != scene_->buildIndex()) continue;
      bool found = false;
      for (auto& [handle, active] : roots_) {
        auto* go = static_cast<GameObject*>(handle->object);
        if (go == nullptr) continue;
        for (Component* c : go->GetComponentsInChildren<Component>(true))
          found = found || std::type_index(typeid(*c)) == r.type;
      }
      if (!found)
        errors_.Add({"scenes/" + name_ + ".json", "", "",
                     "holds no " + TypeRegistry::Get().NameOf(r.type) +
                         ", which the scene at build index " + std::to_string(r.buildIndex) +
                         " needs"});
    }
  }

  // Gives up on a failed load, leaving nothing behind.
  void Abandon() {
    if (scene_ && SceneExists(scene_)) SceneManager::UnloadScene(*scene_);
    scene_ = nullptr;
  }

  ContentErrors& errors() { return errors_; }
  ContentErrors& problems() { return problems_; }

 private:
  std::string name_;
  LoadSceneMode mode_;
  ContentErrors errors_, problems_;
  std::unique_ptr<ObjectBuilder> builder_;
  std::shared_ptr<const JsonDocument> doc_;
  Scene* scene_ = nullptr;
  int scope_ = -1;
  size_t next_ = 0;
  std::vector<std::pair<std::shared_ptr<ObjectHandle>, bool>> roots_;
};

struct Pending {
  std::shared_ptr<AsyncOperation> op;
  std::string name;
  LoadSceneMode mode = LoadSceneMode::Single;
  bool unload = false;
  std::unique_ptr<SceneBuild> build;
};

// Runs the asynchronous operations at the end of each frame.
class AsyncScenes : public FrameSystem {
 public:
  // Last at the end of the frame: what a load builds starts with the next frame.
  AsyncScenes() : FrameSystem({FramePhase::EndOfFrame}, 20) {}
  std::deque<Pending> queue;
  void EndFrame() override;
};

AsyncScenes& Async() {
  static AsyncScenes system;
  return system;
}

void AsyncScenes::EndFrame() {
  if (queue.empty()) return;
  Pending& p = queue.front();
  if (p.unload) {
    bool ok = SceneLoader::UnloadScene(p.name);
    SceneLoaderAccess::Done(*p.op, nullptr, !ok);
    queue.pop_front();
    return;
  }
  if (!p.build) {
    p.build = std::make_unique<SceneBuild>(p.name, p.mode);
    if (!p.build->Begin()) {
      LogFailure(p.name, p.build->errors());
      p.build->Abandon();
      SceneLoaderAccess::Done(*p.op, nullptr, true);
      queue.pop_front();
    }
    return;
  }
  if (!p.build->BuildRoots(SceneLoader::kRootsPerFrame)) {
    SceneLoaderAccess::Progress(*p.op, 0.9f * p.build->BuiltFraction());
    return;
  }
  Scene* scene = p.build->Finish(true);
  if (scene == nullptr) LogFailure(p.name, p.build->errors());
  SceneLoaderAccess::Done(*p.op, scene, scene == nullptr);
  queue.pop_front();
}

std::shared_ptr<AsyncOperation> Enqueue(Pending p) {
  p.op = std::make_shared<AsyncOperation>();
  auto op = p.op;
  Async().queue.push_back(std::move(p));
  Application::Get().AddSystem(&Async());
  return op;
}

Scene* LoadNow(const std::string& name, LoadSceneMode mode, ContentErrors& errors) {
  SceneBuild build(name, mode);
  Scene* scene = nullptr;
  if (build.Begin()) {
    build.BuildRoots(SIZE_MAX);
    scene = build.Finish(true);
  } else {
    build.Abandon();
  }
  if (scene == nullptr) errors.Append(build.errors());
  return scene;
}

}  // namespace

Scene* SceneLoader::LoadScene(const std::string& name, LoadSceneMode mode) {
  ContentErrors errors;
  Scene* scene = LoadNow(name, mode, errors);
  if (scene == nullptr) LogFailure(name, errors);
  return scene;
}

Scene* SceneLoader::LoadScene(int buildIndex, LoadSceneMode mode) {
  ContentErrors errors;
  Scene* scene = LoadScene(buildIndex, mode, errors);
  if (scene == nullptr) Log::Error(errors.Summary());
  return scene;
}

Scene* SceneLoader::LoadScene(int buildIndex, LoadSceneMode mode, ContentErrors& errors) {
  std::string name = BuildSettings::NameAt(buildIndex);
  if (name.empty()) {
    errors.Add({"build.json", "", "", NoSceneAt(buildIndex)});
    return nullptr;
  }
  ContentErrors own;
  Scene* scene = LoadNow(name, mode, own);
  if (scene == nullptr) {
    // One line, as a logged failure reads.
    ContentErrors why;
    why.Add({"", "", "", "scene '" + name + "' does not load: " + own.Summary()});
    errors.Append(why);
  }
  return scene;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(const std::string& name,
                                                            LoadSceneMode mode) {
  Pending p;
  p.name = name;
  p.mode = mode;
  return Enqueue(std::move(p));
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  std::string name = BuildSettings::NameAt(buildIndex);
  if (name.empty()) {
    Log::Error("build.json: " + NoSceneAt(buildIndex));
    auto op = std::make_shared<AsyncOperation>();
    SceneLoaderAccess::Done(*op, nullptr, true);
    return op;
  }
  return LoadSceneAsync(name, mode);
}

std::shared_ptr<AsyncOperation> SceneLoader::UnloadSceneAsync(const std::string& name) {
  Pending p;
  p.name = name;
  p.unload = true;
  return Enqueue(std::move(p));
}

bool SceneLoader::UnloadScene(const std::string& name) {
  for (int i = 0; i < SceneManager::sceneCount(); ++i) {
    Scene& scene = SceneManager::GetSceneAt(i);
    if (scene.name() != name || !scene.isLoaded()) continue;
    SceneManager::UnloadScene(scene);
    return true;
  }
  Log::Error("no loaded scene '" + name + "' to unload");
  return false;
}

bool SceneLoader::Check(const std::string& name, ContentErrors& errors, ContentErrors& problems) {
  SceneBuild build(name, LoadSceneMode::Additive);
  if (build.Begin()) {
    build.BuildRoots(SIZE_MAX);
    build.Finish(false);
  } else {
    build.Abandon();
  }
  errors.Append(build.errors());
  problems.Append(build.problems());
  return build.errors().empty();
}

void SceneLoader::Require(int buildIndex, std::type_index componentType) {
  for (const Requirement& r : Requirements())
    if (r.buildIndex == buildIndex && r.type == componentType) return;
  Requirements().push_back({buildIndex, componentType});
}

void SceneLoader::CheckRequiredScenes(ContentErrors& errors) {
  std::vector<int> reported;
  for (const Requirement& r : Requirements()) {
    if (!BuildSettings::NameAt(r.buildIndex).empty()) continue;
    if (std::find(reported.begin(), reported.end(), r.buildIndex) != reported.end()) continue;
    reported.push_back(r.buildIndex);
    errors.Add(
        {"build.json", "", "scenes",
         NoSceneAt(r.buildIndex) + ", which must hold a " + TypeRegistry::Get().NameOf(r.type)});
  }
}

void SceneLoader::Reset() {
  Requirements().clear();
  Async().queue.clear();
  Application::Get().RemoveSystem(&Async());
}

}  // namespace engine
