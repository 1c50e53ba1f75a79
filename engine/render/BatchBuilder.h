#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/ShaderFeatures.h"
#include "engine/render/Texture.h"

namespace engine {

// One instanced draw: every visible renderer sharing a mesh, a texture and a shader.
struct DrawBatch {
  struct Instance {
    float model[16];  // column-major
    float color[4];
    float surface[4];  // specular strength, glossiness, unused, unused
  };
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Texture> texture;  // null: white
  ShaderFeatures features;
  // Instances whose transform flips handedness (a negative scale) wind the other way.
  bool mirrored = false;
  std::vector<Instance> instances;
  float farthest = 0;  // distance of the farthest instance from the camera
};

// Gathers the active MeshRenderers into batches keyed by mesh, texture and shader, so the
// number of draws follows the kinds of objects, not their count. The instance colour is the
// renderer's "_Color" property block, else its material's colour; materials that differ only
// in colour therefore share a batch. Masks come first, then opaque batches, then transparent
// ones far to near (their instances too).
class BatchBuilder {
 public:
  void Build(uint32_t cullingMask, Vector3 cameraPosition);
  const std::vector<DrawBatch*>& batches() const { return ordered_; }
  int instanceCount() const { return instances_; }

 private:
  using Key = std::tuple<const Mesh*, const Texture*, uint32_t, bool>;
  std::map<Key, DrawBatch> batches_;
  std::vector<DrawBatch*> ordered_;
  // Sorting buffers for see-through batches, kept between frames.
  std::vector<float> depths_;
  std::vector<size_t> order_;
  std::vector<DrawBatch::Instance> sorted_;
  int instances_ = 0;
};

}  // namespace engine
