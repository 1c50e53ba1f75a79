#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

// The mesh in Bullet's form, built once per mesh (and version) and shared by every collider
// and scaled copy of it. The triangle tree and the hull are made when first asked for.
struct CookedMesh {
  btTriangleMesh triangles{true, false};
  std::vector<btVector3> points;
  std::unique_ptr<btBvhTriangleMeshShape> bvh;
  btTriangleInfoMap edgeInfo;
  std::vector<btVector3> hull;  // the points on the convex hull

  btBvhTriangleMeshShape* Bvh() {
    if (!bvh) {
      bvh = std::make_unique<btBvhTriangleMeshShape>(&triangles, true, true);
      btGenerateInternalEdgeInfo(bvh.get(), &edgeInfo);
    }
    return bvh.get();
  }
  const std::vector<btVector3>& Hull() {
    if (hull.empty()) {
      btConvexHullShape shape(&points[0].x(), static_cast<int>(points.size()), sizeof(btVector3));
      shape.optimizeConvexHull();
      for (int i = 0; i < shape.getNumPoints(); ++i) hull.push_back(shape.getUnscaledPoints()[i]);
    }
    return hull;
  }
};

namespace {

// Cooked meshes by the mesh they came from; an entry lives while its mesh does.
struct CookedEntry {
  std::weak_ptr<Mesh> mesh;
  uint64_t version = 0;
  std::shared_ptr<CookedMesh> cooked;
};
std::unordered_map<const Mesh*, CookedEntry>& CookedCache() {
  // Never freed: colliders may outlive static destruction at exit.
  static auto* cache = new std::unordered_map<const Mesh*, CookedEntry>();
  return *cache;
}

void ForgetDeadMeshes() {
  auto& cache = CookedCache();
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->second.mesh.expired()) {
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  Cook();
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  if (convex_ == convex) return;
  convex_ = convex;
  ShapeChanged();
}

void MeshCollider::Cook() {
  cooked_.reset();
  if (!mesh_) return;
  auto& cache = CookedCache();
  if (auto it = cache.find(mesh_.get()); it != cache.end()) {
    if (it->second.mesh.lock() == mesh_ && it->second.version == mesh_->version) {
      cooked_ = it->second.cooked;
      return;
    }
    cache.erase(it);
  }
  ForgetDeadMeshes();
  const std::string where = gameObject() ? gameObject()->name() : std::string("a mesh collider");
  const auto& v = mesh_->vertices;
  const auto& idx = mesh_->triangles;
  for (const Vector3& p : v) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      Log::Error("mesh collider refused: a vertex is not finite, on " + where);
      return;
    }
  }
  auto cooked = std::make_shared<CookedMesh>();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) {
      Log::Error("mesh collider refused: a triangle index is out of range, on " + where);
      return;
    }
    btVector3 a = ToBt(v[idx[i]]), b = ToBt(v[idx[i + 1]]), c = ToBt(v[idx[i + 2]]);
    // Degenerate triangles would only confuse the edge smoothing.
    if ((b - a).cross(c - a).length2() <= 1e-12f) continue;
    cooked->triangles.addTriangle(a, b, c, false);
  }
  if (cooked->triangles.getNumTriangles() == 0) {
    Log::Error("mesh collider refused: the mesh has no triangles, on " + where);
    return;
  }
  for (const Vector3& p : v) cooked->points.push_back(ToBt(p));
  cache[mesh_.get()] = {mesh_, mesh_->version, cooked};
  cooked_ = std::move(cooked);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 scale) const {
  if (!cooked_) return nullptr;  // Cook said why
  if (convex_) {
    const std::vector<btVector3>& hull = cooked_->Hull();
    auto shape = std::make_unique<btConvexHullShape>(&hull[0].x(), static_cast<int>(hull.size()),
                                                     sizeof(btVector3));
    shape->setLocalScaling(ToBt(scale));
    return shape;
  }
  return std::make_unique<btScaledBvhTriangleMeshShape>(cooked_->Bvh(), ToBt(scale));
}

}  // namespace engine
