/*
 * Turns JSON nodes into a tree of game objects. BuildNode recurses: it creates an object, or
 * instantiates a nested template through BuildFile, then applies placement, components, children
 * and overrides in that order. Each file instance gets a scope, and references met on the way wait
 * in refs_ with the index of theirs, so a path is looked up within the file that wrote it. Callers
 * build first, then call ResolveRefs, then RunChecks. Most errors are collected while building
 * goes on, so a returned object does not mean that the content was valid.
 */
#include "engine/content/ObjectBuilder.h"

#include <algorithm>

#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

using Json = JsonDocument::Json;

// A key that BuildNode learns to read must be added here too, or content using it is refused as
// unknown.
bool IsNodeKey(const std::string& key) {
  static const char* const keys[] = {"name",  "active",     "layer",    "position", "rotation",
                                     "scale", "components", "children", "template", "overrides"};
  return std::find_if(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; }) !=
         std::end(keys);
}

// An override changes an existing object in place, so the keys that name it or shape the tree are
// left out.
bool IsOverrideKey(const std::string& key) {
  return key == "active" || key == "layer" || key == "position" || key == "rotation" ||
         key == "scale" || key == "components";
}

std::string JoinPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

const char* Describe(const Json& j) {
  return ValueReader(&j).Describe();
}

// Accepts the type itself or one of its bases, so an override keyed by a base type's name also
// reaches a component of a derived type.
bool NamedInChain(const TypeInfo* info, const std::string& name) {
  for (const TypeInfo* t = info; t != nullptr; t = t->base())
    if (t->name() == name) return true;
  return false;
}

// The object at `path` below `from` ("" is `from` itself); each name must be unique among its
// siblings, so a reference never picks one of several objects by accident.
GameObject* FindRelative(GameObject* from, const std::string& path, std::string& error) {
  GameObject* current = from;
  size_t start = 0;
  while (current != nullptr && start < path.size()) {
    size_t slash = path.find('/', start);
    // For "a/b" the first pass takes "a" and moves start to 2; the second finds no slash, takes
    // "b" and sets start to 3, the length, which ends the loop.
    std::string segment =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    start = slash == std::string::npos ? path.size() : slash + 1;
    // These segments stay on the current object, so "a//b" and "./a/b" lead where "a/b" does. ".."
    // has no special meaning and is looked up as a name.
    if (segment.empty() || segment == ".") continue;
    GameObject* match = nullptr;
    int count = 0;
    // The scan goes on after a match, because a second child of that name makes the path
    // ambiguous.
    for (Transform* child : current->transform()->children()) {
      if (child->gameObject()->name() != segment) continue;
      match = child->gameObject();
      ++count;
    }
    if (count == 0) {
      error = "no object '" + ContentError::Excerpt(segment) + "' under '" +
              ContentError::Excerpt(current->name()) + "'";
      return nullptr;
    }
    if (count > 1) {
      error = std::to_string(count) + " objects are named '" + segment + "' under '" +
              current->name() + "'; give them different names";
      return nullptr;
    }
    current = match;
  }
  return current;
}

}  // namespace

ObjectBuilder::ObjectBuilder(ContentErrors& errors, ContentErrors& problems)
    : errors_(errors), problems_(problems) {}

// Contexts made here share the builder's error lists and its refs_. The scope index travels with
// each deferred reference and tells ResolveRefs where its path starts.
LoadContext ObjectBuilder::MakeContext(int scope, const std::string& objectPath) {
  LoadContext ctx(errors_, problems_, scopes_[static_cast<size_t>(scope)].file);
  ctx.SetObjectPath(objectPath);
  ctx.SetRefSink(&refs_, scope);
  ctx.thorough = thorough;
  return ctx;
}

GameObject* ObjectBuilder::BuildTemplate(const Template& t, Transform* parent, bool& active) {
  return BuildFile(t, parent, true, active);
}

GameObject* ObjectBuilder::BuildFile(const Template& t, Transform* parent, bool top, bool& active) {
  // The scope is added before the build so that references found during it can carry its index.
  // Its root is filled in afterwards, which is early enough because paths are looked up only in
  // ResolveRefs.
  scopes_.push_back(Scope{t.file(), nullptr, {}, false});
  int scope = static_cast<int>(scopes_.size()) - 1;
  // The object path starts empty again, so messages about a nested template give paths within its
  // own file. The template's name is the default for a root without a "name".
  GameObject* root = BuildNode(t.doc_->root(), parent, scope, "", t.name(), top, active);
  scopes_[static_cast<size_t>(scope)].root = root;
  return root;
}

int ObjectBuilder::BeginScene(const JsonDocument& doc) {
  scopes_.push_back(Scope{doc.file(), nullptr, {}, true});
  return static_cast<int>(scopes_.size()) - 1;
}

GameObject* ObjectBuilder::BuildSceneRoot(int scope, const Json& node, Scene& scene, bool& active) {
  GameObject* go = BuildNode(node, nullptr, scope, "", "GameObject", true, active);
  if (go == nullptr) return nullptr;
  SceneManager::MoveToScene(go, scene);
  scopes_[static_cast<size_t>(scope)].sceneRoots.push_back(go->handle());
  return go;
}

GameObject* ObjectBuilder::BuildNode(const Json& node, Transform* parent, int scope,
                                     const std::string& parentPath, const std::string& defaultName,
                                     bool top, bool& active) {
  // Set before the early returns, so the caller gets a defined flag even on failure, and an object
  // without "active" counts as active.
  active = true;
  // Accepted nodes see depth_ from 0 to 63; a 65th level sees 64 and is refused. A node with a
  // "template" takes two levels, its own and that of the template's root.
  if (depth_ >= kMaxDepth) {
    // Once: every object below the limit would say the same.
    if (!reportedDepth_) {
      MakeContext(scope, "").Error("objects nest deeper than " + std::to_string(kMaxDepth) +
                                   " levels");
      reportedDepth_ = true;
    }
    return nullptr;
  }
  // Lowers the count on every way out. As depth_ is static, a missed decrement would shrink the
  // limit for later builds.
  struct DepthScope {
    int& depth;
    explicit DepthScope(int& d) : depth(d) { ++depth; }
    ~DepthScope() { --depth; }
  } depthScope(depth_);
  // The default name stands in until "name" has been read, so an error about the node itself still
  // carries a path.
  LoadContext ctx = MakeContext(scope, JoinPath(parentPath, defaultName));
  if (!node.is_object()) {
    ctx.Error(std::string("an object is written as a JSON object, got ") + Describe(node));
    return nullptr;
  }
  std::string name = defaultName;
  auto nameIt = node.find("name");
  if (nameIt != node.end()) {
    if (!nameIt->is_string() || nameIt->get<std::string>().empty()) {
      // Building goes on under the default name, so further errors in this node are reported in
      // the same run.
      ctx.Error("\"name\" is a non-empty string");
    } else {
      name = nameIt->get<std::string>();
    }
  }
  ctx.SetObjectPath(JoinPath(parentPath, name));
  for (auto it = node.begin(); it != node.end(); ++it)
    if (!IsNodeKey(it.key()))
      ctx.Error("unknown key '" + ContentError::Excerpt(it.key()) + "' of an object");

  GameObject* go = nullptr;
  auto templateIt = node.find("template");
  if (templateIt != node.end()) {
    if (!templateIt->is_string()) {
      ctx.Error("\"template\" is a resource path string");
      return nullptr;
    }
    std::string path = templateIt->get<std::string>();
    ContentErrors nestedErrors, nestedProblems;
    // The shared pointer keeps the template and its JSON alive while BuildFile walks them.
    std::shared_ptr<Template> nested = Resources::LoadTemplate(path, nestedErrors, nestedProblems);
    if (!nested) {
      ctx.NestedFailure("template '" + ContentError::Excerpt(path) + "' does not load",
                        nestedErrors);
      return nullptr;
    }
    // `active` now holds the flag from the template's root. ApplyPlacement replaces it only if
    // this node has its own "active", so an instance of a template written with false stays false
    // by default.
    go = BuildFile(*nested, parent, top, active);
    if (go == nullptr) return nullptr;
    // Without a "name" the instance keeps the name of the template's root, and the object paths
    // below are built from that name.
    if (nameIt != node.end()) {
      go->SetName(name);
    } else {
      name = go->name();
    }
    ctx.SetObjectPath(JoinPath(parentPath, name));
  } else {
    if (node.contains("overrides"))
      ctx.Error("\"overrides\" belong to an object with a \"template\"");
    go = top ? GameObject::CreateInactive(name, parent) : GameObject::Create(name, parent);
  }
  const std::string objectPath = JoinPath(parentPath, name);

  ApplyPlacement(go, node, ctx, top, active);

  // These are added beside the components a template brought along; changing one of those takes
  // "overrides".
  if (auto it = node.find("components"); it != node.end()) {
    if (!it->is_array()) {
      ctx.Error("\"components\" is a list");
    } else {
      for (const Json& entry : *it) AddComponent(go, entry, ctx);
    }
  }
  if (auto it = node.find("children"); it != node.end()) {
    if (!it->is_array()) {
      ctx.Error("\"children\" is a list");
    } else {
      for (const Json& child : *it) {
        // A child's flag is applied by its own ApplyPlacement call, so the value handed back is
        // not needed. A child that fails has reported its error, and its siblings are still built.
        bool childActive = true;
        BuildNode(child, go->transform(), scope, objectPath, "GameObject", false, childActive);
      }
    }
  }
  // Overrides come last, so their paths can also reach the children added just above. Such a child
  // makes a path ambiguous if it shares its name with a sibling from the template.
  if (auto it = node.find("overrides"); it != node.end() && templateIt != node.end()) {
    if (!it->is_object()) {
      ctx.Error("\"overrides\" is an object from paths to changes");
    } else {
      for (auto o = it->begin(); o != it->end(); ++o) {
        // "" is the instance's root: its components only, as its placement is the object's own.
        bool root = o.key().empty();
        // The context has the scope of the file that holds the override, so a reference written in
        // it is looked up from that file's root and not from the nested template's.
        LoadContext octx = MakeContext(scope, root ? objectPath : JoinPath(objectPath, o.key()));
        std::string error;
        GameObject* target = root ? go : FindRelative(go, o.key(), error);
        if (target == nullptr) {
          octx.Error("override: " + error);
          continue;
        }
        // A value that is not an object passes this test and is reported by ApplyOverride.
        if (root && o.value().is_object()) {
          bool placement = false;
          for (auto k = o.value().begin(); k != o.value().end(); ++k)
            placement = placement || k.key() != "components";
          // One key other than "components", even an unknown one, causes the whole root override
          // to be skipped.
          if (placement) {
            octx.Error("the override of the instance's root (\"\") changes components only");
            continue;
          }
        }
        ApplyOverride(target, o.value(), octx);
      }
    }
  }
  return go;
}

// Serves both nodes and overrides; keys that are absent change nothing. `active` comes in as the
// value to use without an "active" key: true or the template's flag from BuildNode, the current
// activeSelf from ApplyOverride.
void ObjectBuilder::ApplyPlacement(GameObject* go, const Json& node, LoadContext& ctx, bool top,
                                   bool& active) {
  if (auto it = node.find("active"); it != node.end()) {
    if (!it->is_boolean()) {
      ctx.Error("\"active\" is a bool");
    } else {
      active = it->get<bool>();
    }
  }
  // Below the inactive root nothing is notified, so the flag can be set now; the root itself
  // is activated by the caller once references are set.
  if (!top) go->SetActive(active);
  if (auto it = node.find("layer"); it != node.end()) {
    // The range is tested on the 64-bit value, before the cast to int: 4294967296 is refused
    // instead of being narrowed to 0. A number written as 3.0 is no integer and is refused too.
    if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 31) {
      ctx.Error("\"layer\" is an integer from 0 to 31");
    } else {
      go->SetLayer(static_cast<int>(it->get<int64_t>()));
    }
  }
  const TypeInfo* transformType = TypeRegistry::Get().Find<Transform>();
  for (const char* key : {"position", "rotation", "scale"}) {
    auto it = node.find(key);
    if (it == node.end()) continue;
    // The root is reset before the scope opens, because FieldScope remembers the path length it
    // has to cut back to.
    ctx.SetFieldRoot("");
    LoadContext::FieldScope scope(ctx, key);
    const FieldInfo* field = transformType ? transformType->FindField(key) : nullptr;
    if (field == nullptr) {
      ctx.Error("the transform's fields are not described");
      continue;
    }
    // Placement uses the same kind of field readers as components do. transformType is not null
    // here, since a null one leaves field null as well.
    field->read(transformType->FromObject(go->transform()), ValueReader(&*it), ctx);
  }
}

void ObjectBuilder::AddComponent(GameObject* go, const Json& entry, LoadContext& ctx) {
  ctx.SetFieldRoot("");
  std::string typeName;
  // end() stands for "not found" when the entry is no object; the test below checks is_object()
  // first and so does not dereference it.
  auto typeIt = entry.is_object() ? entry.find("type") : entry.end();
  if (!entry.is_object() || typeIt == entry.end() || !typeIt->is_string()) {
    ctx.Error("a component is an object with a \"type\"");
    return;
  }
  typeName = typeIt->get<std::string>();
  const TypeInfo* info = TypeRegistry::Get().Find(typeName);
  if (info == nullptr) {
    ctx.Error("unknown type '" + ContentError::Excerpt(typeName) + "'");
    return;
  }
  if (info->kind() != TypeKind::Component) {
    ctx.Error("'" + typeName + "' is not a component type");
    return;
  }
  std::unique_ptr<Component> created = info->CreateComponent();
  if (!created) {
    ctx.Error("'" + typeName + "' cannot be added from content");
    return;
  }
  Component* c = go->AddComponent(std::move(created));
  if (c == nullptr) return;
  // Must precede reading the fields: DeferRef copies the owner into each pending reference, and
  // ResolveRefs uses it to tell whether the component still exists.
  ctx.SetOwner(c->handle());
  ctx.SetFieldRoot(typeName);
  ReadComponentFields(*info, c, entry, ctx, true);
  // Checks are queued because references are still unset at this point. The position is stored
  // with them, as this context is reused for the next component.
  checks_.push_back({c->handle(), info, {ctx.file(), ctx.objectPath(), typeName, ""}});
  ctx.SetOwner(nullptr);
  ctx.SetFieldRoot("");
}

void ObjectBuilder::ReadComponentFields(const TypeInfo& info, Component* c, const Json& fields,
                                        LoadContext& ctx, bool skipType) {
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    // In a component entry "type" names the component. In an override it is an ordinary key, and
    // an error unless the component has such a field.
    if (skipType && it.key() == "type") continue;
    LoadContext::FieldScope scope(ctx, it.key());
    const TypeInfo* declaring = nullptr;
    // The field may come from a base type. FindField reports the declaring type, whose FromObject
    // gives the pointer that the field's reader works on.
    const FieldInfo* field = info.FindField(it.key(), &declaring);
    if (field == nullptr) {
      ctx.Error("unknown field '" + it.key() + "' of " + info.name());
      continue;
    }
    field->read(declaring->FromObject(c), ValueReader(&it.value()), ctx);
  }
}

void ObjectBuilder::ApplyOverride(GameObject* target, const Json& changes, LoadContext& ctx) {
  if (!changes.is_object()) {
    ctx.Error(std::string("an override is an object, got ") + Describe(changes));
    return;
  }
  for (auto it = changes.begin(); it != changes.end(); ++it)
    if (!IsOverrideKey(it.key())) ctx.Error("unknown key '" + it.key() + "' of an override");
  // The current flag is the default, so an override without "active" leaves it alone. For the
  // instance's root, whose override has no placement keys, the call just sets the flag it already
  // has.
  bool active = target->activeSelf();
  ApplyPlacement(target, changes, ctx, false, active);
  auto components = changes.find("components");
  if (components == changes.end()) return;
  if (!components->is_object()) {
    ctx.Error("override \"components\" is an object from type names to fields");
    return;
  }
  const TypeRegistry& registry = TypeRegistry::Get();
  for (auto it = components->begin(); it != components->end(); ++it) {
    ctx.SetFieldRoot(it.key());
    Component* found = nullptr;
    const TypeInfo* foundType = nullptr;
    // The first match in component order wins: if two components fit the name, the second cannot
    // be reached. Components of types without a description are passed over.
    for (const auto& owned : target->components()) {
      const TypeInfo* info = registry.FindFor(owned.get());
      if (info != nullptr && NamedInChain(info, it.key())) {
        found = owned.get();
        foundType = info;
        break;
      }
    }
    if (found == nullptr) {
      ctx.Error("'" + ContentError::Excerpt(target->name()) + "' has no " +
                ContentError::Excerpt(it.key()) + " to override");
      continue;
    }
    if (!it.value().is_object()) {
      ctx.Error("an override of a component is an object of fields");
      continue;
    }
    // As in AddComponent, references read here must be tied to the component that holds the field.
    ctx.SetOwner(found->handle());
    ReadComponentFields(*foundType, found, it.value(), ctx, false);
    ctx.SetOwner(nullptr);
  }
  ctx.SetFieldRoot("");
}

GameObject* ObjectBuilder::FindPath(const Scope& scope, const std::string& path,
                                    std::string& error) const {
  if (!scope.scene) return FindRelative(scope.root, path, error);
  size_t slash = path.find('/');
  // "Door" has no slash, so substr takes it whole and the matching root is the result; "Door/Lock"
  // finds the root "Door" and continues with "Lock" below it.
  std::string first = path.substr(0, slash);
  if (first.empty()) {
    error = "a reference in a scene starts with the name of a root object";
    return nullptr;
  }
  GameObject* match = nullptr;
  int count = 0;
  for (const auto& handle : scope.sceneRoots) {
    auto* root = static_cast<GameObject*>(handle->object);
    // A root destroyed since it was recorded has a null object and no longer counts as a match.
    if (root != nullptr && root->name() == first) {
      match = root;
      ++count;
    }
  }
  if (count != 1) {
    error = count == 0 ? "no root object '" + first + "' in the scene"
                       : std::to_string(count) + " root objects are named '" + first +
                             "'; give them different names";
    return nullptr;
  }
  return slash == std::string::npos ? match : FindRelative(match, path.substr(slash + 1), error);
}

void ObjectBuilder::ResolveRefs() {
  std::vector<PendingRef> refs;
  // Emptying refs_ first means a second call does not resolve the same references again, and
  // nothing can be appended to the list being walked.
  refs.swap(refs_);
  // Order matters: references resolve as they were found, so one from an override comes after the
  // template's own for the same field.
  for (PendingRef& r : refs) {
    // The component was destroyed in the meantime, so there is no field left to set. References
    // without an owner are still resolved.
    if (r.owner && r.owner->object == nullptr) continue;
    std::string error;
    GameObject* target = FindPath(scopes_[static_cast<size_t>(r.scope)], r.path, error);
    // A target that does not fit the field is treated like one not found, so both are reported
    // below with the text in `error`.
    if (target != nullptr && !r.resolve(target, error)) target = nullptr;
    if (target == nullptr) {
      ContentError e = r.where;
      e.message = "reference '" + r.path + "': " + error;
      errors_.Add(std::move(e));
    }
  }
}

void ObjectBuilder::RunChecks() {
  for (const Checked& item : checks_) {
    Object* object = item.component->object;
    if (object == nullptr) continue;
    // The context is rebuilt from the stored position, so findings name the file and object where
    // the component was written, nested templates included.
    LoadContext ctx(errors_, problems_, item.where.file);
    ctx.SetObjectPath(item.where.objectPath);
    ctx.SetFieldRoot(item.type->name());
    ctx.thorough = thorough;
    ContentCheck check(ctx);
    item.type->RunChecks(static_cast<const Object*>(object), check);
  }
  // Emptied so that a later call checks only components added since.
  checks_.clear();
}

}  // namespace engine
