#pragma once

// Engine-internal: builds object trees from content files for templates and scenes.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentErrors.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/LoadContext.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Template;
class Transform;
class TypeInfo;
struct ObjectHandle;

// The first two passes of building content: objects with their plain fields (nested
// templates included), then the references between them. The caller activates the roots
// afterwards (the third pass) or destroys them when errors were found.
class ObjectBuilder {
 public:
  ObjectBuilder(ContentErrors& errors, ContentErrors& problems);

  // Objects nest at most this deep, nested templates included: building recurses, and a nested
  // template's first load builds it from inside the outer build.
  static constexpr int kMaxDepth = 64;

  // A template's tree under `parent`, its root inactive; `active` gets the authored flag.
  GameObject* BuildTemplate(const Template& t, Transform* parent, bool& active);
  // Scenes: one scope for the file, then its roots one by one (in `scene`, inactive).
  int BeginScene(const JsonDocument& doc);
  GameObject* BuildSceneRoot(int scope, const JsonDocument::Json& node, Scene& scene, bool& active);

  // Second pass: every {"ref"} and binding found so far.
  void ResolveRefs();
  // Content checks of the components built, once their references are set.
  void RunChecks();

  bool thorough = false;

 private:
  struct Scope {
    std::string file;
    GameObject* root = nullptr;  // templates: paths start here
    // Scenes: paths start with a root's name. Held by handle, as an asynchronous load keeps
    // them across frames.
    std::vector<std::shared_ptr<ObjectHandle>> sceneRoots;
    bool scene = false;
  };
  struct Checked {
    std::shared_ptr<ObjectHandle> component;
    const TypeInfo* type;
    ContentError where;
  };

  GameObject* BuildFile(const Template& t, Transform* parent, bool top, bool& active);
  GameObject* BuildNode(const JsonDocument::Json& node, Transform* parent, int scope,
                        const std::string& parentPath, const std::string& defaultName, bool top,
                        bool& active);
  void ApplyPlacement(GameObject* go, const JsonDocument::Json& node, LoadContext& ctx, bool top,
                      bool& active);
  void AddComponent(GameObject* go, const JsonDocument::Json& entry, LoadContext& ctx);
  void ReadComponentFields(const TypeInfo& info, Component* c, const JsonDocument::Json& fields,
                           LoadContext& ctx, bool skipType);
  void ApplyOverride(GameObject* target, const JsonDocument::Json& changes, LoadContext& ctx);
  LoadContext MakeContext(int scope, const std::string& objectPath);
  GameObject* FindPath(const Scope& scope, const std::string& path, std::string& error) const;

  ContentErrors& errors_;
  ContentErrors& problems_;
  std::deque<Scope> scopes_;
  std::vector<PendingRef> refs_;
  std::vector<Checked> checks_;
  // Shared by every builder on the way down, as each nested template load has its own.
  static inline int depth_ = 0;
  bool reportedDepth_ = false;
};

}  // namespace engine
