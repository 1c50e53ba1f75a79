#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Renderer*>& Registry() {
  // Never freed: objects may outlive static destruction at exit.
  static auto* renderers = new std::vector<Renderer*>();
  return *renderers;
}
// Destroyed renderers leave a null, closed up on the next all(): unloading thousands stays
// linear, and the rest keep their order.
size_t g_holes = 0;
}  // namespace

Renderer::Renderer() {
  receivesFrameCalls_ = false;
  // Headless runs never ask for all(): close up here too before the holes pile up.
  if (g_holes > 64 && g_holes * 2 > Registry().size()) all();
  registryIndex_ = Registry().size();
  Registry().push_back(this);
}

Renderer::~Renderer() {
  auto& r = Registry();
  if (registryIndex_ < r.size() && r[registryIndex_] == this) {
    r[registryIndex_] = nullptr;
    ++g_holes;
  }
}

const std::vector<Renderer*>& Renderer::all() {
  auto& r = Registry();
  if (g_holes == 0) return r;
  size_t w = 0;
  for (Renderer* x : r) {
    if (x == nullptr) continue;
    x->registryIndex_ = w;
    r[w++] = x;
  }
  r.resize(w);
  g_holes = 0;
  return r;
}

std::shared_ptr<Material> Renderer::material() {
  if (!ownsMaterial_) {
    sharedMaterial_ = sharedMaterial_ ? sharedMaterial_->Clone() : std::make_shared<Material>();
    ownsMaterial_ = true;
  }
  return sharedMaterial_;
}

}  // namespace engine
