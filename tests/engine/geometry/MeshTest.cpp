#include <gtest/gtest.h>

#include "engine/geometry/Mesh.h"

using namespace engine;

TEST(MeshTest, ClosedBuiltinsFaceOutwards) {
  // Culling drops faces wound the wrong way: a box would show its inside.
  for (const char* name : {"Cube", "Sphere", "Cylinder"}) {
    auto mesh = Mesh::Builtin(name);
    ASSERT_NE(mesh, nullptr) << name;
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size()) << name;
    ASSERT_EQ(mesh->uv.size(), mesh->vertices.size()) << name;
    ASSERT_EQ(mesh->triangles.size() % 3, 0u) << name;
    for (size_t i = 0; i < mesh->triangles.size(); i += 3) {
      ASSERT_LT(mesh->triangles[i + 2], mesh->vertices.size()) << name;
      Vector3 a = mesh->vertices[mesh->triangles[i]], b = mesh->vertices[mesh->triangles[i + 1]],
              c = mesh->vertices[mesh->triangles[i + 2]];
      Vector3 n = Vector3::Cross(b - a, c - a);
      Vector3 centroid = (a + b + c) / 3.0f;
      ASSERT_GT(n.magnitude(), 0.0f) << name << " has a degenerate triangle at " << i;
      EXPECT_GT(Vector3::Dot(n, centroid), 0.0f) << name << " triangle " << i << " faces in";
    }
    Vector3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
    EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-4f) << name;
    EXPECT_NEAR(hi.y - lo.y, 1.0f, 1e-4f) << name;
  }
}

TEST(MeshTest, BuiltinsAreSharedByName) {
  for (const char* name : {"Cube", "Sphere", "Cylinder", "Quad", "Disc", "PlateWithOpening"}) {
    auto mesh = Mesh::Builtin(name);
    ASSERT_NE(mesh, nullptr) << name;
    EXPECT_EQ(mesh, Mesh::Builtin(name)) << name;
    EXPECT_EQ(mesh->name(), name);
  }
  EXPECT_EQ(Mesh::Builtin("cube"), nullptr);
  EXPECT_EQ(Mesh::Builtin(""), nullptr);
}
