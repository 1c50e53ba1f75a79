#include "engine/render/MeshClosure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/geometry/Mesh.h"

namespace engine {

namespace {

struct PointKey {
  int64_t x, y, z;
  bool operator==(const PointKey&) const = default;
};

struct PointHash {
  size_t operator()(const PointKey& k) const {
    return (static_cast<size_t>(k.x) * 73856093u) ^ (static_cast<size_t>(k.y) * 19349663u) ^
           (static_cast<size_t>(k.z) * 83492791u);
  }
};

// Points within a hair of each other are one: a ring's last vertex, placed at an angle of a
// full turn, lands a rounding error away from its first. A pair split by a cell border only
// makes the mesh count as open, which is always safe.
PointKey KeyOf(const Vector3& v, double cell) {
  return {std::llround(v.x / cell), std::llround(v.y / cell), std::llround(v.z / cell)};
}

}  // namespace

bool MeshClosure::IsClosed(const Mesh& mesh) {
  const std::vector<uint32_t>& t = mesh.triangles;
  if (t.empty() || t.size() % 3 != 0) return false;
  // Split vertices (a cube's faces each carry their own normals) are welded by position.
  const Vector3 size = mesh.boundsMax() - mesh.boundsMin();
  const double extent = std::max({size.x, size.y, size.z});
  if (!(extent > 0.0) || !std::isfinite(extent)) return false;
  const double cell = extent * 1e-5;
  std::unordered_map<PointKey, uint32_t, PointHash> ids;
  std::vector<uint32_t> point(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i)
    point[i] =
        ids.emplace(KeyOf(mesh.vertices[i], cell), static_cast<uint32_t>(ids.size())).first->second;
  // Each directed edge counts +1 and its reverse -1: all sums are zero when every edge is met
  // once each way, and an edge met twice the same way (a flipped face) is caught on its own.
  std::unordered_map<uint64_t, int> edges;
  std::unordered_map<uint64_t, int> directed;
  for (size_t i = 0; i < t.size(); i += 3) {
    for (int e = 0; e < 3; ++e) {
      const uint32_t ia = t[i + e], ib = t[i + (e + 1) % 3];
      if (ia >= point.size() || ib >= point.size()) return false;
      const uint32_t a = point[ia], b = point[ib];
      if (a == b) continue;  // a degenerate triangle adds no edge
      if (++directed[(uint64_t{a} << 32) | b] > 1) return false;
      const bool forward = a < b;
      edges[forward ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a] += forward ? 1 : -1;
    }
  }
  for (const auto& [edge, sum] : edges)
    if (sum != 0) return false;
  return true;
}

}  // namespace engine
