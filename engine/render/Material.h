#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

// Surface look: a shader by name and named colour, float, vector and texture properties.
// "_Color" and "_MainTex" are the main colour and texture.
//
// The renderer reads the shader name as '/'-separated words:
//   Lit (default) or Unlit      lighting from the directional light and ambient, or none
//   Transparent                 alpha-blended, drawn after opaque objects, far to near
//   OpeningMask                 invisible; marks the screen area of an opening in a floor
//   CutByOpening                not drawn inside marked openings (floors)
//   InsideOpening               drawn only inside marked openings, inner faces (a pit's walls)
// e.g. "Lit", "Unlit/Transparent", "Lit/CutByOpening", "Unlit/InsideOpening". Any other colour
// than "_Color" and any float or vector property but "_Specular" and "_Glossiness" is carried
// for game code but not drawn.
class Material : public Object {
 public:
  Material() = default;
  std::shared_ptr<Material> Clone() const;

  std::string shader = "Lit";

  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  // Highlight strength (0 none) and sharpness (0 broad .. 1 tight); RenderSettings' defaults
  // until set.
  static inline const std::string kSpecular = "_Specular";
  static inline const std::string kGlossiness = "_Glossiness";
  float specular() const;
  float glossiness() const;
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

  void SetColor(const std::string& name, Color c);
  Color GetColor(const std::string& name) const;
  bool HasColor(const std::string& name) const { return colors_.count(name) != 0; }
  void SetFloat(const std::string& name, float v);
  float GetFloat(const std::string& name) const;
  bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
  void SetVector(const std::string& name, Vector4 v);
  Vector4 GetVector(const std::string& name) const;
  bool HasVector(const std::string& name) const { return vectors_.count(name) != 0; }
  void SetTexture(const std::string& name, std::shared_ptr<Texture> t);
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;

  // Bumped on every change so batches can be rebuilt.
  uint64_t version() const { return version_; }

 private:
  std::map<std::string, Color> colors_{{"_Color", Color::white()}};
  std::map<std::string, float> floats_;
  std::map<std::string, Vector4> vectors_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  uint64_t version_ = 1;
};

// Per-renderer overrides of material properties ("_Color"), so objects share one material and
// still differ in colour.
struct MaterialPropertyBlock {
  bool hasColor = false;
  Color color = Color::white();

  void SetColor(const std::string& name, Color c) {
    if (name == "_Color") {
      hasColor = true;
      color = c;
    }
  }
  void Clear() { hasColor = false; }
};

}  // namespace engine
