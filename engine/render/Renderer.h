#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws its object while enabled and active. The shared material is the asset; `material()`
// gives this renderer its own copy on first use.
class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  // Every renderer that exists, active or not, in creation order; the renderer walks this
  // instead of every component of the world.
  static const std::vector<Renderer*>& all();

  const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial_ = std::move(m);
    ownsMaterial_ = false;
  }
  // This renderer's own material, copied from the shared one the first time it is asked for.
  std::shared_ptr<Material> material();

  void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
  const MaterialPropertyBlock& propertyBlock() const { return propertyBlock_; }

 private:
  std::shared_ptr<Material> sharedMaterial_;
  bool ownsMaterial_ = false;
  size_t registryIndex_ = 0;  // where all() lists it
  MaterialPropertyBlock propertyBlock_;
};

}  // namespace engine
