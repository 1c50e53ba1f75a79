#pragma once

#include <memory>
#include <utility>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Color.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/levels/ThemeTarget.h"

// What one slot of a sub-theme puts on its targets; material, texture and mesh are optional.
class SubThemeAsset {
 public:
  SubThemeAsset() = default;
  SubThemeAsset(ThemeTarget target_, engine::Color color_,
                std::shared_ptr<engine::Material> material_ = nullptr,
                std::shared_ptr<engine::Texture> texture_ = nullptr,
                std::shared_ptr<engine::Mesh> mesh_ = nullptr)
      : target(target_),
        material(std::move(material_)),
        texture(std::move(texture_)),
        mesh(std::move(mesh_)),
        color(color_) {}

  ThemeTarget Target() const { return target; }
  const std::shared_ptr<engine::Material>& Material() const { return material; }
  const std::shared_ptr<engine::Texture>& Texture() const { return texture; }
  const std::shared_ptr<engine::Mesh>& Mesh() const { return mesh; }
  engine::Color Color() const { return color; }

  static void Describe(engine::TypeBuilder<SubThemeAsset>& t);

 private:
  ThemeTarget target = ThemeTarget::FieldFloor;
  std::shared_ptr<engine::Material> material;
  std::shared_ptr<engine::Texture> texture;
  std::shared_ptr<engine::Mesh> mesh;
  engine::Color color = engine::Color::clear();
};
