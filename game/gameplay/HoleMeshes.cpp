#include "game/gameplay/HoleMeshes.h"

#include "engine/render/MeshLibrary.h"

using engine::Vector3;

std::shared_ptr<engine::Mesh> HoleMeshes::Floor() {
  return engine::Mesh::PlateWithOpening(kFloorHalfSize, kOpeningRadius, 64);
}

std::shared_ptr<engine::Mesh> HoleMeshes::Tongue() {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetName("HoleTongue");
  // A shaft and a pointed tip, wound counter-clockwise seen from above.
  mesh->vertices = {{-0.3f, 0, 0},     {0.3f, 0, 0},     {0.3f, 0, 0.75f}, {-0.3f, 0, 0.75f},
                    {-0.5f, 0, 0.75f}, {0.5f, 0, 0.75f}, {0, 0, 1.0f}};
  mesh->triangles = {0, 2, 1, 0, 3, 2, 4, 6, 5};
  mesh->normals.assign(mesh->vertices.size(), Vector3::up());
  for (const Vector3& v : mesh->vertices) mesh->uv.push_back({v.x + 0.5f, v.z});
  return mesh;
}

namespace {
const bool kRegistered = [] {
  engine::MeshLibrary::Register("HoleFloor", &HoleMeshes::Floor);
  engine::MeshLibrary::Register("HoleTongue", &HoleMeshes::Tongue);
  return true;
}();
}  // namespace
