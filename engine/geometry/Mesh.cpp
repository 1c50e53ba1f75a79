#include "engine/geometry/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Mathf.h"

namespace engine {

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::zero());
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    Vector3 a = vertices[triangles[i]], b = vertices[triangles[i + 1]],
            c = vertices[triangles[i + 2]];
    Vector3 n = Vector3::Cross(b - a, c - a);
    for (int k = 0; k < 3; ++k) normals[triangles[i + k]] += n;
  }
  for (auto& n : normals) n = n.normalized();
  ++version;
}

Vector3 Mesh::boundsMin() const {
  if (vertices.empty()) return {};
  Vector3 m = vertices[0];
  for (const auto& v : vertices) m = {std::min(m.x, v.x), std::min(m.y, v.y), std::min(m.z, v.z)};
  return m;
}

Vector3 Mesh::boundsMax() const {
  if (vertices.empty()) return {};
  Vector3 m = vertices[0];
  for (const auto& v : vertices) m = {std::max(m.x, v.x), std::max(m.y, v.y), std::max(m.z, v.z)};
  return m;
}

std::shared_ptr<Mesh> Mesh::Cube() {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetName("Cube");
  // Six faces with their own vertices so each keeps a flat normal.
  const Vector3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& normal : n) {
    Vector3 u = std::fabs(normal.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    Vector3 v = Vector3::Cross(normal, u);
    Vector3 c = normal * 0.5f;
    uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
    const float s[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (const auto& p : s) {
      mesh->vertices.push_back(c + u * p[0] + v * p[1]);
      mesh->normals.push_back(normal);
      mesh->uv.push_back({p[0] + 0.5f, p[1] + 0.5f});
    }
    // u x v = normal, so (0,1,2) is counter-clockwise seen from outside.
    mesh->triangles.insert(mesh->triangles.end(),
                           {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return mesh;
}

std::shared_ptr<Mesh> Mesh::PlateWithOpening(float halfSize, float radius, int segments) {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetName("PlateWithOpening");
  segments = std::max(segments, 8);
  // Ring of inner vertices on the opening, outer vertices projected onto the square's edge.
  for (int i = 0; i < segments; ++i) {
    float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
    float cx = std::cos(a), cz = std::sin(a);
    float scale = halfSize / std::max(std::fabs(cx), std::fabs(cz));
    mesh->vertices.push_back({cx * radius, 0, cz * radius});
    mesh->vertices.push_back({cx * scale, 0, cz * scale});
  }
  // Square corners keep the plate's outline square.
  const float corners[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  uint32_t cornerBase = static_cast<uint32_t>(mesh->vertices.size());
  for (const auto& c : corners) mesh->vertices.push_back({c[0] * halfSize, 0, c[1] * halfSize});
  for (const auto& v : mesh->vertices) {
    mesh->normals.push_back(Vector3::up());
    mesh->uv.push_back({v.x / (2 * halfSize) + 0.5f, v.z / (2 * halfSize) + 0.5f});
  }
  auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
    // Counter-clockwise seen from above (+Y): the cross product of the edges points up.
    Vector3 n = Vector3::Cross(mesh->vertices[b] - mesh->vertices[a],
                               mesh->vertices[c] - mesh->vertices[a]);
    if (n.y < 0) std::swap(b, c);
    mesh->triangles.insert(mesh->triangles.end(), {a, b, c});
  };
  for (int i = 0; i < segments; ++i) {
    uint32_t i0 = static_cast<uint32_t>(2 * i), o0 = i0 + 1;
    uint32_t i1 = static_cast<uint32_t>(2 * ((i + 1) % segments)), o1 = i1 + 1;
    tri(i0, o0, o1);
    tri(i0, o1, i1);
    // Fill the corner wedge where the outer edge crosses a square corner.
    float a0 = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
    float a1 = 2.0f * Mathf::PI * static_cast<float>(i + 1) / static_cast<float>(segments);
    for (int k = 0; k < 4; ++k) {
      float ca = std::atan2(corners[k][1], corners[k][0]);
      if (ca < 0) ca += 2.0f * Mathf::PI;
      if (ca > a0 && ca < a1) tri(o0, cornerBase + static_cast<uint32_t>(k), o1);
    }
  }
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Disc(float radius, int segments) {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetName("Disc");
  segments = std::max(segments, 8);
  mesh->vertices.push_back({0, 0, 0});
  for (int i = 0; i < segments; ++i) {
    float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
    mesh->vertices.push_back({std::cos(a) * radius, 0, std::sin(a) * radius});
  }
  for (const auto& v : mesh->vertices) {
    mesh->normals.push_back(Vector3::up());
    mesh->uv.push_back({v.x / (2 * radius) + 0.5f, v.z / (2 * radius) + 0.5f});
  }
  for (int i = 0; i < segments; ++i) {
    uint32_t a = static_cast<uint32_t>(1 + i);
    uint32_t b = static_cast<uint32_t>(1 + (i + 1) % segments);
    // Angle grows from +X towards +Z, so (0, b, a) is counter-clockwise seen from above.
    mesh->triangles.insert(mesh->triangles.end(), {0u, b, a});
  }
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad() {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetName("Quad");
  mesh->vertices = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
  mesh->normals.assign(4, Vector3::up());
  mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh->triangles = {0, 2, 1, 0, 3, 2};
  return mesh;
}

namespace {

// Appends a triangle wound counter-clockwise seen from the side `outward` points to.
void AddOutwardTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
  Vector3 n =
      Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
  if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
  mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Sphere(int segments, int rings) {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetName("Sphere");
  segments = std::max(segments, 6);
  rings = std::max(rings, 4);
  // One extra column closes the seam with its own uv.
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / static_cast<float>(rings);
    float polar = Mathf::PI * v;
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float az = 2.0f * Mathf::PI * u;
      Vector3 n{std::sin(polar) * std::cos(az), std::cos(polar), std::sin(polar) * std::sin(az)};
      mesh->vertices.push_back(n * 0.5f);
      mesh->normals.push_back(n);
      mesh->uv.push_back({u, 1.0f - v});
    }
  }
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      uint32_t a = static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
      uint32_t b = a + 1, c = a + stride, d = c + 1;
      Vector3 mid = (mesh->normals[a] + mesh->normals[d]).normalized();
      // The poles' degenerate triangles are skipped.
      if (r != 0) AddOutwardTriangle(*mesh, a, b, d, mid);
      if (r != rings - 1) AddOutwardTriangle(*mesh, a, d, c, mid);
    }
  }
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Cylinder(int segments) {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetName("Cylinder");
  segments = std::max(segments, 6);
  const float r = 0.5f, h = 0.5f;
  // Side: its own ring of vertices with radial normals, one extra column for the seam.
  for (int s = 0; s <= segments; ++s) {
    float u = static_cast<float>(s) / static_cast<float>(segments);
    float a = 2.0f * Mathf::PI * u;
    Vector3 n{std::cos(a), 0, std::sin(a)};
    for (float y : {-h, h}) {
      mesh->vertices.push_back({n.x * r, y, n.z * r});
      mesh->normals.push_back(n);
      mesh->uv.push_back({u, y > 0 ? 1.0f : 0.0f});
    }
  }
  for (int s = 0; s < segments; ++s) {
    uint32_t b0 = static_cast<uint32_t>(2 * s), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    Vector3 out = (mesh->normals[b0] + mesh->normals[b1]).normalized();
    AddOutwardTriangle(*mesh, b0, b1, t1, out);
    AddOutwardTriangle(*mesh, b0, t1, t0, out);
  }
  // Caps: a centre and a ring each, with flat normals.
  for (float y : {-h, h}) {
    Vector3 n{0, y > 0 ? 1.0f : -1.0f, 0};
    uint32_t centre = static_cast<uint32_t>(mesh->vertices.size());
    mesh->vertices.push_back({0, y, 0});
    mesh->normals.push_back(n);
    mesh->uv.push_back({0.5f, 0.5f});
    for (int s = 0; s < segments; ++s) {
      float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      mesh->vertices.push_back({std::cos(a) * r, y, std::sin(a) * r});
      mesh->normals.push_back(n);
      mesh->uv.push_back({std::cos(a) * 0.5f + 0.5f, std::sin(a) * 0.5f + 0.5f});
    }
    for (int s = 0; s < segments; ++s) {
      uint32_t a = centre + 1 + static_cast<uint32_t>(s);
      uint32_t b = centre + 1 + static_cast<uint32_t>((s + 1) % segments);
      AddOutwardTriangle(*mesh, centre, a, b, n);
    }
  }
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Builtin(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Mesh>> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  std::shared_ptr<Mesh> mesh;
  if (name == "Cube")
    mesh = Cube();
  else if (name == "Sphere")
    mesh = Sphere();
  else if (name == "Cylinder")
    mesh = Cylinder();
  else if (name == "Quad")
    mesh = Quad();
  else if (name == "Disc")
    mesh = Disc(0.5f);
  else if (name == "PlateWithOpening")
    mesh = PlateWithOpening(0.5f, 0.25f);
  if (mesh) cache.emplace(name, mesh);
  return mesh;
}

}  // namespace engine
