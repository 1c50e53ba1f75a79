/*
 * Keeps two tables from C++ type to resource kind, one for kinds loaded by path and one for kinds
 * found by name. Registration fills them, the first entry for a type wins, and lookups return
 * pointers into them. A type may stand in both tables, since each is checked on its own.
 */
#include "engine/content/ResourceKinds.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Kinds {
  std::vector<std::pair<std::type_index, FileResourceKind>> files;
  std::vector<std::pair<std::type_index, NamedResourceKind>> named;
};

// Built on first use: registrations run from other files' static initialisers.
Kinds& K() {
  static Kinds kinds;
  return kinds;
}

// Linear search by type. The closing cast gives null the same pointer type as &kind, which the
// deduced return type needs.
template <class List>
auto* FindIn(List& list, std::type_index type) {
  for (auto& [t, kind] : list)
    if (t == type) return &kind;
  return static_cast<decltype(&list.front().second)>(nullptr);
}

}  // namespace

void ResourceKinds::Register(std::type_index type, FileResourceKind kind) {
  if (FindIn(K().files, type) != nullptr) {
    Log::Error("resource kind '" + kind.name + "' is registered twice; the second is ignored");
    return;
  }
  K().files.emplace_back(type, std::move(kind));
}

void ResourceKinds::Register(std::type_index type, NamedResourceKind kind) {
  if (FindIn(K().named, type) != nullptr) {
    Log::Error("resource kind '" + kind.noun + "' is registered twice; the second is ignored");
    return;
  }
  K().named.emplace_back(type, std::move(kind));
}

// The pointer is into the vector, so a later registration that makes it grow leaves the pointer
// dangling.
const FileResourceKind* ResourceKinds::FindFile(std::type_index type) {
  return FindIn(K().files, type);
}

const NamedResourceKind* ResourceKinds::FindNamed(std::type_index type) {
  return FindIn(K().named, type);
}

std::vector<std::pair<std::type_index, const FileResourceKind*>> ResourceKinds::Folders() {
  std::vector<std::pair<std::type_index, const FileResourceKind*>> out;
  for (const auto& [type, kind] : K().files)
    if (!kind.folder.empty()) out.emplace_back(type, &kind);
  return out;
}

}  // namespace engine
