#include "engine/render/Material.h"

#include "engine/render/RenderSettings.h"

namespace engine {

std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>();
  m->SetName(name() + " (Instance)");
  m->shader = shader;
  m->colors_ = colors_;
  m->floats_ = floats_;
  m->vectors_ = vectors_;
  m->textures_ = textures_;
  return m;
}

void Material::SetColor(const std::string& name, Color c) {
  colors_[name] = c;
  ++version_;
}

Color Material::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color::white() : it->second;
}

void Material::SetFloat(const std::string& name, float v) {
  floats_[name] = v;
  ++version_;
}

float Material::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetVector(const std::string& name, Vector4 v) {
  vectors_[name] = v;
  ++version_;
}

Vector4 Material::GetVector(const std::string& name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vector4::zero() : it->second;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
  textures_[name] = std::move(t);
  ++version_;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

float Material::specular() const {
  return HasFloat(kSpecular) ? GetFloat(kSpecular) : RenderSettings::defaultSpecular;
}

float Material::glossiness() const {
  return HasFloat(kGlossiness) ? GetFloat(kGlossiness) : RenderSettings::defaultGlossiness;
}

}  // namespace engine
