#include "game/levels/SubThemeMeshTarget.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"

void SubThemeMeshTarget::ApplySubThemeAsset(const SubThemeAsset& asset) {
  engine::MeshRenderer* renderer = meshRenderer.get();
  if (renderer == nullptr) {
    engine::Log::Error("SubThemeMeshTarget has no mesh renderer on " + name());
    return;
  }
  if (asset.Material()) renderer->SetSharedMaterial(asset.Material());
  if (asset.Mesh()) {
    if (engine::MeshFilter* filter = meshFilter.get()) {
      filter->mesh = asset.Mesh();
    } else {
      engine::Log::Error("SubThemeMeshTarget has no mesh filter on " + name());
    }
  }
  // The renderer's own copy, so the shared material of every other object stays as it is.
  if (asset.Texture()) renderer->material()->SetMainTexture(asset.Texture());
  engine::Color color = asset.Color();
  if (color.a > 0.1f) {
    if (randomColor) color = RandomizeColor(color);
    engine::MaterialPropertyBlock block;
    block.SetColor("_Color", color);
    renderer->SetPropertyBlock(block);
  }
}

engine::Color SubThemeMeshTarget::RandomizeColor(engine::Color c) const {
  c.r += engine::Random::Range(-randomness, randomness);
  c.g += engine::Random::Range(-randomness, randomness);
  c.b += engine::Random::Range(-randomness, randomness);
  return c;
}

ENGINE_REGISTER_TYPE_WITH(SubThemeMeshTarget, "SubThemeMeshTarget",
                          [](engine::TypeBuilder<SubThemeMeshTarget>& t) {
                            t.Base<SubThemeTarget>()
                                .Field("meshRenderer", &SubThemeMeshTarget::meshRenderer)
                                .Field("meshFilter", &SubThemeMeshTarget::meshFilter)
                                .Field("randomColor", &SubThemeMeshTarget::randomColor)
                                .Field("randomness", &SubThemeMeshTarget::randomness);
                          });
