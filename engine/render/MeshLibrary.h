#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mesh;

// The built-in meshes content names ("Cube", "Quad", "Disc"), one shared instance each so
// renderers can batch by mesh. The renderer may register more.
class MeshLibrary {
 public:
  // The shared mesh of that name, made on first use; null when there is none.
  static std::shared_ptr<Mesh> Get(const std::string& name);
  static void Register(const std::string& name, std::function<std::shared_ptr<Mesh>()> factory);
  static std::vector<std::string> Names();
};

}  // namespace engine
