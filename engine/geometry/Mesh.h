#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// Triangle geometry shared by renderers and mesh colliders. Faces are wound counter-clockwise
// seen from their outside (from above for floor plates).
class Mesh : public Object {
 public:
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<uint32_t> triangles;

  // Bumped on every change so the renderer re-uploads.
  uint64_t version = 1;
  unsigned gpuHandle = 0;

  void RecalculateNormals();
  Vector3 boundsMin() const;
  Vector3 boundsMax() const;

  // Unit cube centred on the origin.
  static std::shared_ptr<Mesh> Cube();
  // A flat square plate at y = 0 of the given half size with a circular opening of `radius` at
  // its centre, facing up.
  static std::shared_ptr<Mesh> PlateWithOpening(float halfSize, float radius, int segments = 48);
  // A flat disc at y = 0 facing up.
  static std::shared_ptr<Mesh> Disc(float radius, int segments = 48);
  // A unit quad in the X-Z plane at y = 0 facing up.
  static std::shared_ptr<Mesh> Quad();
  // A sphere of diameter 1 centred on the origin.
  static std::shared_ptr<Mesh> Sphere(int segments = 24, int rings = 16);
  // An upright cylinder of diameter 1 and height 1 centred on the origin, with both caps.
  static std::shared_ptr<Mesh> Cylinder(int segments = 32);

  // The shared built-in mesh of that name ("Cube", "Sphere", "Cylinder", "Quad", "Disc" of
  // diameter 1, "PlateWithOpening" of size 1 with an opening of diameter 0.5), or null for an
  // unknown name. Renderers batch by mesh, so objects that share a shape must share its mesh:
  // never edit a built-in mesh; copy it instead.
  static std::shared_ptr<Mesh> Builtin(const std::string& name);
};

}  // namespace engine
