#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/SubThemeTarget.h"

// Puts a sub-theme slot's material, mesh, texture and colour on a renderer.
class SubThemeMeshTarget : public SubThemeTarget {
 public:
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<engine::MeshFilter> meshFilter;
  // Varies the colour a little per object, from the cosmetic generator.
  bool randomColor = false;
  float randomness = 0.0f;

  SubThemeMeshTarget() { receivesFrameCalls_ = false; }

  void ApplySubThemeAsset(const SubThemeAsset& asset) override;
  // Adds a uniform draw from [-randomness, randomness] to red, green and blue, in that order;
  // alpha stays, nothing is clamped.
  engine::Color RandomizeColor(engine::Color c) const;
};
