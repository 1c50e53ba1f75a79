/*
 * Loads templates, assets and registered resource kinds by path and keeps each result, good or
 * failed, for later calls. A load normalises the path, builds a key such as "asset:boxes/crate"
 * and goes through Cached, which runs the loader on the first request. Loaders can nest, since a
 * field may name another resource, so the shared state records what is in progress as well as what
 * is done. Calls with error lists get the stored errors again on each request.
 */
#include "engine/content/Resources.h"

#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/content/BuildSettings.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/LoadContext.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/content/ResourceKinds.h"
#include "engine/content/ResourcePath.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

// One finished load. A failed one keeps its errors beside a null `object` and `templ`, so the file
// is not read again until Clear.
struct Entry {
  std::shared_ptr<Object> object;
  std::shared_ptr<Template> templ;
  ContentErrors errors;
  ContentErrors problems;
  bool logged = false;
};

struct State {
  std::string root = "content";
  std::map<std::string, Entry> cache;
  // Keys whose loader is running now; they enter `cache` only when it returns.
  std::set<std::string> loading;
  // Keyed by raw address. The cache keeps these objects alive, so an address cannot be reused
  // while its path is recorded.
  std::unordered_map<const Object*, std::string> paths;
  std::map<std::string, std::shared_ptr<Template>> templatesLoading;
  bool validating = false;
};

State& S() {
  static State state;
  return state;
}

// Loads once per key; a key asked for again while it loads is a cycle between files.
template <class Fn>
Entry& Cached(const std::string& key, const std::string& display, Fn load) {
  State& s = S();
  if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
  // Shared by all cycles and overwritten by the next one, so callers copy the errors out at once.
  // It stays out of the cache, where the outer load will store its own result.
  static Entry cycle;
  if (s.loading.count(key) != 0) {
    cycle = Entry{};
    cycle.errors.Add({display, "", "", "refers to itself, directly or through other files"});
    return cycle;
  }
  s.loading.insert(key);
  // The loader may call Cached for other keys, so the entry is filled locally and stored
  // afterwards. References to map elements survive later insertions, so returning one is enough.
  Entry entry;
  load(entry);
  s.loading.erase(key);
  if (!s.validating && !entry.problems.empty()) entry.problems.Log(LogLevel::Warning);
  return s.cache.emplace(key, std::move(entry)).first->second;
}

bool CheckPath(const std::string& path, std::string& normalized, ContentErrors& errors) {
  std::string error;
  if (ResourcePath::Normalize(path, normalized, error)) return true;
  errors.Add({"", "", "", error});
  return false;
}

void Copy(const Entry& entry, ContentErrors& errors, ContentErrors& problems) {
  errors.Append(entry.errors);
  problems.Append(entry.problems);
}

void LoadAssetFile(const std::string& path, Entry& entry) {
  std::string file = "assets/" + path + ".json";
  auto doc = JsonDocument::Load(Resources::FilePath("assets", path), file, entry.errors);
  if (!doc) return;
  const auto& root = doc->root();
  auto typeIt = root.is_object() ? root.find("type") : root.end();
  if (!root.is_object() || typeIt == root.end() || !typeIt->is_string()) {
    entry.errors.Add({file, "", "", "an asset is a JSON object with a \"type\""});
    return;
  }
  std::string typeName = typeIt->get<std::string>();
  const TypeInfo* info = TypeRegistry::Get().Find(typeName);
  if (info == nullptr) {
    entry.errors.Add({file, "", "type", "unknown type '" + ContentError::Excerpt(typeName) + "'"});
    return;
  }
  if (info->kind() != TypeKind::Asset) {
    entry.errors.Add({file, "", "type", "'" + typeName + "' is not an asset type"});
    return;
  }
  std::shared_ptr<Object> object = info->CreateAsset();
  if (!object) {
    entry.errors.Add({file, "", "type", "'" + typeName + "' cannot be created from content"});
    return;
  }
  object->SetName(ResourcePath::Stem(path));
  LoadContext ctx(entry.errors, entry.problems, file);
  ctx.thorough = S().validating;
  // A bad field does not stop the loop, so one load reports the errors of all the fields.
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (it.key() == "type") continue;
    LoadContext::FieldScope scope(ctx, it.key());
    const TypeInfo* declaring = nullptr;
    const FieldInfo* field = info->FindField(it.key(), &declaring);
    if (field == nullptr) {
      ctx.Error("unknown field '" + it.key() + "' of " + typeName);
      continue;
    }
    // The reader casts its void pointer to the class that described the field. For an inherited
    // field that is a base class, so the address comes from `declaring`, not from `info`.
    field->read(declaring->FromObject(object.get()), ValueReader(&it.value()), ctx);
  }
  if (!entry.errors.empty()) return;
  // Checks look at a whole asset; one that failed to load has nothing more to say.
  ContentCheck check(ctx);
  info->RunChecks(static_cast<const Object*>(object.get()), check);
  S().paths[object.get()] = path;
  entry.object = std::move(object);
}

}  // namespace

void Resources::SetContentRoot(const std::string& dir) {
  S().root = dir;
}

const std::string& Resources::ContentRoot() {
  return S().root;
}

// A folder that no kind claims keeps ".json", which is how templates and assets get theirs. With
// root "content", a kind with folder "textures" and extension ".png" turns "boxes/crate" into
// content/textures/boxes/crate.png.
std::string Resources::FilePath(const std::string& folder, const std::string& path) {
  std::string ext = ".json";
  for (const auto& [type, kind] : ResourceKinds::Folders())
    if (kind->folder == folder) ext = kind->extension;
  return (std::filesystem::path(S().root) / folder / (path + ext)).string();
}

std::shared_ptr<Template> Resources::LoadTemplate(const std::string& path) {
  ContentErrors errors, problems;
  auto t = LoadTemplate(path, errors, problems);
  if (!t) LogOnce(path, typeid(Template), errors);
  return t;
}

std::shared_ptr<Template> Resources::LoadTemplate(const std::string& path, ContentErrors& errors,
                                                  ContentErrors& problems) {
  std::string p;
  if (!CheckPath(path, p, errors)) return nullptr;
  // Built here rather than in a helper: the template's fields are Resources' to set.
  Entry& e = Cached("template:" + p, "templates/" + p + ".json", [&](Entry& entry) {
    std::string file = "templates/" + p + ".json";
    auto doc = JsonDocument::Load(Resources::FilePath("templates", p), file, entry.errors);
    if (!doc) return;
    if (!doc->root().is_object()) {
      entry.errors.Add({file, "", "", "a template is a JSON object (its root object)"});
      return;
    }
    auto t = std::shared_ptr<Template>(new Template());
    t->path_ = p;
    t->file_ = file;
    t->doc_ = doc;
    t->name_ = ResourcePath::Stem(p);
    auto name = doc->root().find("name");
    if (name != doc->root().end() && name->is_string() && !name->get<std::string>().empty())
      t->name_ = name->get<std::string>();

    // Build it once, unseen and inactive, so every error shows now rather than at instantiation.
    S().templatesLoading[p] = t;
    // The template is listed in templatesLoading before the build, as a field read during it may
    // name the same template. LoadTemplateReference then finds it there; through Cached it would
    // count as a cycle.
    ObjectBuilder builder(entry.errors, entry.problems);
    builder.thorough = S().validating;
    bool active = true;
    GameObject* root = builder.BuildTemplate(*t, nullptr, active);
    builder.ResolveRefs();
    if (entry.errors.empty()) builder.RunChecks();
    if (root != nullptr) {
      // The types are noted before the trial tree is destroyed, so RootHas can answer later
      // without building anything.
      for (const auto& c : root->components()) {
        if (const TypeInfo* info = TypeRegistry::Get().FindFor(c.get()))
          t->rootTypes_.push_back(info);
      }
      Object::DestroyImmediate(root);
    }
    // Reached on failure too; a name left behind would go on handing out the unfinished template.
    S().templatesLoading.erase(p);
    if (entry.errors.empty()) entry.templ = std::move(t);
  });
  Copy(e, errors, problems);
  return e.templ;
}

// A template still loading is returned as it is: its document is set, but RootHas finds no types
// until the build ends. A path that does not normalise falls through to LoadTemplate, which
// reports it.
std::shared_ptr<Template> Resources::LoadTemplateReference(const std::string& path,
                                                           ContentErrors& errors,
                                                           ContentErrors& problems) {
  std::string p, error;
  if (ResourcePath::Normalize(path, p, error)) {
    auto it = S().templatesLoading.find(p);
    if (it != S().templatesLoading.end()) return it->second;
  }
  return LoadTemplate(path, errors, problems);
}

std::shared_ptr<Object> Resources::LoadAsset(const std::string& path, ContentErrors& errors,
                                             ContentErrors& problems) {
  std::string p;
  if (!CheckPath(path, p, errors)) return nullptr;
  Entry& e =
      Cached("asset:" + p, "assets/" + p + ".json", [&](Entry& entry) { LoadAssetFile(p, entry); });
  Copy(e, errors, problems);
  return e.object;
}

std::shared_ptr<Object> Resources::LoadOfKind(const std::string& path, std::type_index type,
                                              ContentErrors& errors) {
  const FileResourceKind* kind = ResourceKinds::FindFile(type);
  if (kind == nullptr) {
    errors.Add({"", "", "", "no resource kind loads a " + TypeRegistry::Get().NameOf(type)});
    return nullptr;
  }
  std::string p;
  if (!CheckPath(path, p, errors)) return nullptr;
  // What a cycle message shows: "textures/boxes/crate.png" for a kind with a folder, "sprite
  // boxes/crate" for one without.
  std::string display =
      kind->folder.empty() ? kind->name + " " + p : kind->folder + "/" + p + kind->extension;
  Entry& e = Cached(kind->name + ":" + p, display, [&](Entry& entry) {
    std::shared_ptr<Object> object = kind->load(p, entry.errors);
    if (!object) return;
    object->SetName(ResourcePath::Stem(p));
    S().paths[object.get()] = p;
    entry.object = std::move(object);
  });
  errors.Append(e.errors);
  return e.object;
}

std::shared_ptr<Object> Resources::Load(const std::string& path, std::type_index type,
                                        ContentErrors& errors, ContentErrors& problems) {
  // A type with no registered kind is taken for an asset file, whose own "type" decides what is
  // created, so callers must still check the result's class.
  if (ResourceKinds::FindFile(type) != nullptr) return LoadOfKind(path, type, errors);
  return LoadAsset(path, errors, problems);
}

std::string Resources::PathOf(const Object* asset) {
  auto it = S().paths.find(asset);
  return it == S().paths.end() ? std::string() : it->second;
}

// Applies to loads that run from now on; results already cached were made under the earlier
// setting and are returned as they are.
void Resources::SetValidating(bool validating) {
  S().validating = validating;
}

bool Resources::validating() {
  return S().validating;
}

// Objects held elsewhere live on, but PathOf no longer knows them. The content root and the
// validating flag are kept.
void Resources::Clear() {
  State& s = S();
  s.cache.clear();
  s.loading.clear();
  s.paths.clear();
  s.templatesLoading.clear();
  BuildSettings::Clear();
}

void Resources::ReportWrongType(const std::string& path, std::type_index type) {
  Log::Error("resource '" + path + "' is not a " + TypeRegistry::Get().NameOf(type));
}

// Rebuilds the key the load used, so the prefixes must match those passed to Cached: an asset
// asked for as "/boxes/crate" is found under "asset:boxes/crate". An unfit path has no entry to
// carry the flag, so its errors are logged on every call.
void Resources::LogOnce(const std::string& path, std::type_index type,
                        const ContentErrors& errors) {
  std::string normalized, error;
  if (ResourcePath::Normalize(path, normalized, error)) {
    const FileResourceKind* fileKind = ResourceKinds::FindFile(type);
    std::string kind = type == std::type_index(typeid(Template)) ? "template:"
                       : fileKind != nullptr                     ? fileKind->name + ":"
                                                                 : "asset:";
    auto it = S().cache.find(kind + normalized);
    if (it != S().cache.end()) {
      if (it->second.logged) return;
      it->second.logged = true;
    }
  }
  errors.Log(LogLevel::Error);
}

}  // namespace engine
