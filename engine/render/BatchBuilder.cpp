#include "engine/render/BatchBuilder.h"

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/SmallSort.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {

float Determinant3(const Matrix4x4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// Specular strength and glossiness of a surface, from its material or the scene's defaults.
void SurfaceOf(const Material* material, float out[4]) {
  static const std::string kSpecular = "_Specular", kGlossiness = "_Glossiness";
  out[0] = material && material->HasFloat(kSpecular) ? material->GetFloat(kSpecular)
                                                     : RenderSettings::defaultSpecular;
  out[1] = material && material->HasFloat(kGlossiness) ? material->GetFloat(kGlossiness)
                                                       : RenderSettings::defaultGlossiness;
  out[2] = 0;
  out[3] = 0;
}

int Rank(const DrawBatch& b) {
  if (b.features.opening == ShaderFeatures::Opening::Mask) return 0;
  return b.features.transparent ? 2 : 1;
}

}  // namespace

void BatchBuilder::Build(uint32_t cullingMask, Vector3 cameraPosition) {
  for (auto& [key, batch] : batches_) batch.instances.clear();
  instances_ = 0;

  for (Renderer* r : Renderer::all()) {
    auto* mr = dynamic_cast<MeshRenderer*>(r);
    if (mr == nullptr || !mr->isActiveAndEnabled()) continue;
    GameObject* go = mr->gameObject();
    if ((cullingMask & (1u << (static_cast<unsigned>(go->layer()) & 31u))) == 0) continue;
    MeshFilter* filter = go->GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->mesh || filter->mesh->triangles.empty()) continue;
    const std::shared_ptr<Material>& material = mr->sharedMaterial();

    ShaderFeatures features = material ? ShaderFeatures::Parse(material->shader) : ShaderFeatures{};
    Color color = mr->propertyBlock().hasColor ? mr->propertyBlock().color
                  : material                   ? material->color()
                                               : Color::white();
    // A fading object blends while it fades.
    if (color.a < 0.999f && features.opening != ShaderFeatures::Opening::Mask)
      features.transparent = true;
    if (features.transparent && color.a <= 0.0f) continue;

    Matrix4x4 model = go->transform()->localToWorldMatrix();
    bool mirrored = Determinant3(model) < 0;
    std::shared_ptr<Texture> texture = material ? material->mainTexture() : nullptr;
    Key key{filter->mesh.get(), texture.get(), features.bits(), mirrored};
    DrawBatch& batch = batches_[key];
    if (batch.mesh != filter->mesh) batch.mesh = filter->mesh;
    if (batch.texture != texture) batch.texture = texture;
    batch.features = features;
    batch.mirrored = mirrored;

    DrawBatch::Instance inst;
    std::copy(std::begin(model.m), std::end(model.m), inst.model);
    inst.color[0] = color.r;
    inst.color[1] = color.g;
    inst.color[2] = color.b;
    inst.color[3] = color.a;
    SurfaceOf(material.get(), inst.surface);
    batch.instances.push_back(inst);
    ++instances_;
  }

  ordered_.clear();
  for (auto it = batches_.begin(); it != batches_.end();) {
    if (it->second.instances.empty()) {
      // Drop unused batches so destroyed meshes and textures are released.
      it = batches_.erase(it);
      continue;
    }
    DrawBatch& b = it->second;
    if (b.features.transparent) {
      // Far to near inside the batch, so overlapping see-through objects blend in order.
      // Ties keep their gathering order; the buffers are kept so nothing is allocated.
      std::vector<float>& depths = depths_;
      depths.resize(b.instances.size());
      for (size_t i = 0; i < b.instances.size(); ++i) {
        const float* m = b.instances[i].model;
        depths[i] = (Vector3{m[12], m[13], m[14]} - cameraPosition).sqrMagnitude();
      }
      order_.resize(b.instances.size());
      std::iota(order_.begin(), order_.end(), size_t{0});
      std::sort(order_.begin(), order_.end(), [&](size_t x, size_t y) {
        return depths[x] != depths[y] ? depths[x] > depths[y] : x < y;
      });
      sorted_.clear();
      for (size_t i : order_) sorted_.push_back(b.instances[i]);
      std::copy(sorted_.begin(), sorted_.end(), b.instances.begin());
      b.farthest = depths[order_.front()];
    }
    ordered_.push_back(&b);
    ++it;
  }
  SmallStableSort(ordered_.begin(), ordered_.end(), [](const DrawBatch* a, const DrawBatch* b) {
    int ra = Rank(*a), rb = Rank(*b);
    if (ra != rb) return ra < rb;
    // Opaque batches keep their key order: the depth buffer sorts them out.
    return ra == 2 && a->farthest > b->farthest;
  });
}

}  // namespace engine
