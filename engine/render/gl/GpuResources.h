#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/geometry/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

struct DrawBatch;

// GPU copies of meshes and textures, made on first use and freed once their source is gone.
// A mesh whose version changed is uploaded again. Needs a current GL context throughout.
class GpuResources {
 public:
  struct MeshBuffers {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
    // Encloses a volume (see MeshClosure).
    bool closed = false;
    uint64_t version = 0;
    std::weak_ptr<Mesh> source;
  };

  // Mesh vertex arrays read per-instance data (a matrix and a colour) from `instanceBuffer`.
  explicit GpuResources(unsigned instanceBuffer);
  ~GpuResources();
  GpuResources(const GpuResources&) = delete;
  GpuResources& operator=(const GpuResources&) = delete;

  const MeshBuffers& MeshFor(const std::shared_ptr<Mesh>& mesh);
  // Uploads the batch's instances and draws `mesh` once per instance.
  void DrawInstances(const DrawBatch& batch, const MeshBuffers& mesh);
  // A 1x1 white texture for null.
  unsigned TextureFor(const std::shared_ptr<Texture>& texture);
  unsigned whiteTexture() const { return white_; }

  // Frees the copies whose mesh or texture no longer exists.
  void Sweep();

 private:
  struct TextureEntry {
    unsigned handle = 0;
    std::weak_ptr<Texture> source;
  };
  void Upload(MeshBuffers& buffers, const Mesh& mesh);

  unsigned instanceBuffer_ = 0;
  unsigned white_ = 0;
  std::unordered_map<const Mesh*, MeshBuffers> meshes_;
  std::unordered_map<const Texture*, TextureEntry> textures_;
};

}  // namespace engine
