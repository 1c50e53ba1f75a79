#include "engine/render/MeshLibrary.h"

#include <map>

#include "engine/geometry/Mesh.h"

namespace engine {

namespace {

struct Entry {
  std::function<std::shared_ptr<Mesh>()> factory;
  std::shared_ptr<Mesh> mesh;
};

std::map<std::string, Entry>& Library() {
  static std::map<std::string, Entry> library;
  return library;
}

}  // namespace

std::shared_ptr<Mesh> MeshLibrary::Get(const std::string& name) {
  auto& library = Library();
  auto it = library.find(name);
  // The renderer's own shapes share one instance per name with everything it draws.
  if (it == library.end()) return Mesh::Builtin(name);
  if (!it->second.mesh) {
    it->second.mesh = it->second.factory();
    if (it->second.mesh) it->second.mesh->SetName(name);
  }
  return it->second.mesh;
}

void MeshLibrary::Register(const std::string& name,
                           std::function<std::shared_ptr<Mesh>()> factory) {
  Library()[name] = Entry{std::move(factory), nullptr};
}

std::vector<std::string> MeshLibrary::Names() {
  std::vector<std::string> names = {"Cube", "Sphere", "Cylinder",
                                    "Quad", "Disc",   "PlateWithOpening"};
  for (const auto& [name, entry] : Library()) names.push_back(name);
  return names;
}

}  // namespace engine
