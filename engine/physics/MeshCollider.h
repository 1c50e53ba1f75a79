#pragma once

#include <memory>

#include "engine/geometry/Mesh.h"
#include "engine/physics/Collider.h"

namespace engine {

struct CookedMesh;

// A triangle mesh, for static and kinematic bodies (the floor plate with its opening). Marked
// convex it becomes the hull of its vertices and may shape a dynamic body. Faces are wound
// counter-clockwise seen from their outside; internal edges are smoothed so bodies slide over
// triangle seams without bumping.
class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  // The geometry is read now: later edits to the mesh (with its version bumped) need another
  // SetMesh. Colliders of one mesh share its collision geometry.
  void SetMesh(std::shared_ptr<Mesh> mesh);
  bool convex() const { return convex_; }
  void SetConvex(bool convex);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
  bool IsConcave() const override { return !convex_; }

 private:
  void Cook();

  std::shared_ptr<Mesh> mesh_;
  bool convex_ = false;
  std::shared_ptr<CookedMesh> cooked_;
};

}  // namespace engine
