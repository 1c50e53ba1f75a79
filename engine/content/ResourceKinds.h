#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/ContentErrors.h"
#include "engine/core/Object.h"

namespace engine {

// A kind of resource loaded from its own files under the content root (textures, sprites),
// found by the C++ type a field or a load asks for. Content names it {"asset": "path"}.
struct FileResourceKind {
  std::string name;  // "texture": messages and the cache key
  // Where its files live ("textures", ".png"); a kind read from another kind's files (a sprite
  // is the whole image of a texture) leaves the folder empty so the validator loads each file once.
  std::string folder;
  std::string extension;
  // Loads one resource by its resource path; fills `errors` when it cannot.
  std::function<std::shared_ptr<Object>(const std::string& path, ContentErrors& errors)> load;
};

// A kind of resource content names by a plain name ("Cube"), not by path.
struct NamedResourceKind {
  std::string noun;  // "built-in mesh"
  std::function<std::shared_ptr<Object>(const std::string& name)> find;
  std::function<std::vector<std::string>()> names;
};

// The resource kinds of the modules above data. Each module registers its own from its .cpp at
// static initialisation, so the data layer needs to know none of them; lookups happen at load.
class ResourceKinds {
 public:
  static void Register(std::type_index type, FileResourceKind kind);
  static void Register(std::type_index type, NamedResourceKind kind);
  static const FileResourceKind* FindFile(std::type_index type);
  static const NamedResourceKind* FindNamed(std::type_index type);
  // The file kinds with a folder of their own, in registration order.
  static std::vector<std::pair<std::type_index, const FileResourceKind*>> Folders();

  // At namespace scope in a module's .cpp: static const ResourceKinds::Registrar r(type, kind);
  struct Registrar {
    template <class Kind>
    Registrar(std::type_index type, Kind kind) {
      Register(type, std::move(kind));
    }
  };
};

}  // namespace engine
