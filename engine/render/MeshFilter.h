#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/geometry/Mesh.h"

namespace engine {

// The mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
 public:
  MeshFilter() { receivesFrameCalls_ = false; }
  std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
