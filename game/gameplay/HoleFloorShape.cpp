#include "game/gameplay/HoleFloorShape.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/geometry/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

using engine::Vector3;

namespace {

// The wedges' meshes, made once per floor size for the run: colliders of one mesh share its
// hulls, so a stage start builds none.
std::shared_ptr<engine::Mesh> WedgeMesh(const HoleFloorShape& floor, size_t index,
                                        const std::vector<Vector3>& points) {
  using Key = std::tuple<float, float, float, int, float, size_t>;
  static auto* meshes = new std::map<Key, std::shared_ptr<engine::Mesh>>();
  Key key{floor.halfSize, floor.openingRadius, floor.ringHalfSize,
          floor.segments, floor.thickness,     index};
  auto& mesh = (*meshes)[key];
  if (!mesh) {
    mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = points;
    // The hull is made of the points; the top face gives the triangles a mesh needs.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
  }
  return mesh;
}

}  // namespace

std::vector<HoleFloorShape::Piece> HoleFloorShape::Pieces() const {
  std::vector<Piece> pieces;
  const float t = thickness;
  const float inner = ringHalfSize;
  const float band = halfSize - inner;
  pieces.push_back({true, {0, -t / 2, inner + band / 2}, {2 * halfSize, t, band}, {}});
  pieces.push_back({true, {0, -t / 2, -(inner + band / 2)}, {2 * halfSize, t, band}, {}});
  pieces.push_back({true, {inner + band / 2, -t / 2, 0}, {band, t, 2 * inner}, {}});
  pieces.push_back({true, {-(inner + band / 2), -t / 2, 0}, {band, t, 2 * inner}, {}});
  auto outer = [inner](float a) {
    float c = std::cos(a), s = std::sin(a);
    float k = inner / std::max(std::fabs(c), std::fabs(s));
    return Vector3{c * k, 0, s * k};
  };
  const int n = std::max(8, (segments + 7) / 8 * 8);
  for (int i = 0; i < n; ++i) {
    float a0 = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
    float a1 = 2.0f * engine::Mathf::PI * static_cast<float>(i + 1) / static_cast<float>(n);
    Piece wedge;
    Vector3 top[4] = {{std::cos(a0) * openingRadius, 0, std::sin(a0) * openingRadius},
                      {std::cos(a1) * openingRadius, 0, std::sin(a1) * openingRadius},
                      outer(a1),
                      outer(a0)};
    for (const Vector3& p : top) wedge.points.push_back(p);
    for (const Vector3& p : top) wedge.points.push_back({p.x, -t, p.z});
    pieces.push_back(std::move(wedge));
  }
  return pieces;
}

void HoleFloorShape::Awake() {
  if (openingRadius <= 0.0f || ringHalfSize <= openingRadius || halfSize <= ringHalfSize) {
    engine::Log::Error("hole floor: the sizes must grow from the opening out, on " + name());
    return;
  }
  engine::GameObject* go = gameObject();
  const std::vector<Piece> pieces = Pieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    if (piece.isBox) {
      auto* box = go->AddComponent<engine::BoxCollider>();
      box->SetMaterial(material);
      box->SetCenter(piece.center);
      box->SetSize(piece.size);
      continue;
    }
    auto* wedge = go->AddComponent<engine::MeshCollider>();
    wedge->SetMaterial(material);
    wedge->SetConvex(true);
    wedge->SetMesh(WedgeMesh(*this, i, piece.points));
  }
}

ENGINE_REGISTER_TYPE_WITH(HoleFloorShape, "HoleFloorShape",
                          [](engine::TypeBuilder<HoleFloorShape>& t) {
                            t.Field("halfSize", &HoleFloorShape::halfSize)
                                .Field("openingRadius", &HoleFloorShape::openingRadius)
                                .Field("ringHalfSize", &HoleFloorShape::ringHalfSize)
                                .Field("segments", &HoleFloorShape::segments)
                                .Field("thickness", &HoleFloorShape::thickness)
                                .Field("material", &HoleFloorShape::material);
                          });
