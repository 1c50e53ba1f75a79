#pragma once

namespace engine {

class Mesh;

// Whether a mesh encloses a volume: every edge, with vertices at one point taken as one, is
// shared by exactly two triangles that run along it in opposite directions. Such a mesh's
// faces turned away from a viewer always lie behind faces turned towards it, so those alone
// give the same nearest depths (what a shadow map keeps).
class MeshClosure {
 public:
  static bool IsClosed(const Mesh& mesh);
};

}  // namespace engine
