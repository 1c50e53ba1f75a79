/*
 * Runs the closed-mesh check over a table of built-in shapes and damaged cubes. Each entry builds
 * its mesh when the loop reaches it, and the answer is compared with the expected one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/geometry/Mesh.h"
#include "engine/render/MeshClosure.h"

using namespace engine;

namespace {

// Duplicates the arrays so that a case can damage its cube without altering the mesh the factory
// returned.
std::shared_ptr<Mesh> Copy(const std::shared_ptr<Mesh>& m) {
  auto c = std::make_shared<Mesh>();
  c->vertices = m->vertices;
  c->normals = m->normals;
  c->uv = m->uv;
  c->triangles = m->triangles;
  return c;
}

}  // namespace

// Only a closed mesh may cast with its lit faces alone; anything open or inconsistently wound
// must count as open, or its shadow loses faces.
TEST(MeshClosureTest, OnlyMeshesEnclosingAVolumeAreClosed) {
  struct Case {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    bool closed;
  };
  const Case cases[] = {
      {"cube, split vertices per face", [] { return Mesh::Cube(); }, true},
      // Rings end a rounding error from where they start.
      {"sphere", [] { return Mesh::Sphere(); }, true},
      {"cylinder", [] { return Mesh::Cylinder(); }, true},
      {"quad", [] { return Mesh::Quad(); }, false},
      {"disc", [] { return Mesh::Disc(1.0f); }, false},
      {"plate with an opening", [] { return Mesh::PlateWithOpening(2.0f, 0.5f); }, false},
      {"cube missing a triangle",
       [] {
         auto m = Copy(Mesh::Cube());
         // Three indices make one triangle, so dropping the last three leaves a hole.
         m->triangles.resize(m->triangles.size() - 3);
         return m;
       },
       false},
      {"cube with a face turned inside out",
       [] {
         auto m = Copy(Mesh::Cube());
         // Swapping two indices reverses a triangle's winding. Both triangles of the face are
         // turned, so its edges still have two users each, and only their direction gives it away.
         std::swap(m->triangles[1], m->triangles[2]);
         std::swap(m->triangles[4], m->triangles[5]);
         return m;
       },
       false},
      {"cube with an index past its vertices",
       [] {
         auto m = Copy(Mesh::Cube());
         m->triangles[0] = 1000;
         return m;
       },
       false},
      {"no triangles", [] { return std::make_shared<Mesh>(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary pointer from make() keeps the mesh alive until the check has returned.
    EXPECT_EQ(MeshClosure::IsClosed(*c.make()), c.closed);
  }
}
