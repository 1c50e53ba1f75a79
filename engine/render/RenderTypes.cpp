// Content descriptions of the render types, and the resource kinds render loads: textures and
// sprites from PNG files, meshes by built-in name.

#include <filesystem>
#include <sstream>

#include "engine/content/ResourceKinds.h"
#include "engine/content/Resources.h"
#include "engine/content/TypeBuilder.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngText.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

std::shared_ptr<Object> LoadTextureFile(const std::string& path, ContentErrors& errors) {
  std::string file = "textures/" + path + ".png";
  std::string fs = Resources::FilePath("textures", path);
  // Anything else there (a link to a device, a pipe) is refused by the read with its reason.
  std::error_code ec;
  if (!std::filesystem::exists(fs, ec)) {
    errors.Add({file, "", "", "file not found (" + fs + ")"});
    return nullptr;
  }
  std::string reason;
  std::shared_ptr<Texture> texture = Texture::Load(fs, reason);
  if (!texture) errors.Add({file, "", "", "not a readable image (" + reason + ")"});
  return texture;
}

// A sprite is the whole image of the texture of the same path, sliced where the PNG says so:
// a "sprite-border" text of four pixel counts, left bottom right top.
std::shared_ptr<Object> LoadSpriteFile(const std::string& path, ContentErrors& errors) {
  ContentErrors problems;
  auto texture =
      std::dynamic_pointer_cast<Texture>(Resources::Load(path, typeid(Texture), errors, problems));
  if (!texture) return nullptr;
  auto sprite = Sprite::Create(texture);
  if (auto text = PngText::Find(Resources::FilePath("textures", path), "sprite-border")) {
    Sprite::Border b;
    std::istringstream in(*text);
    if (!(in >> b.left >> b.bottom >> b.right >> b.top) || !(in >> std::ws).eof() ||
        !sprite->SetBorder(b))
      errors.Add({"textures/" + path + ".png", "", "sprite-border",
                  "four pixel counts (left bottom right top) within the image, not '" +
                      ContentError::Excerpt(*text) + "'"});
  }
  return sprite;
}

const ResourceKinds::Registrar textureKind(typeid(Texture),
                                           FileResourceKind{"texture", "textures", ".png",
                                                            &LoadTextureFile});
const ResourceKinds::Registrar spriteKind(typeid(Sprite),
                                          FileResourceKind{"sprite", "", "", &LoadSpriteFile});
const ResourceKinds::Registrar meshKind(typeid(Mesh),
                                        NamedResourceKind{
                                            "built-in mesh",
                                            [](const std::string& name) -> std::shared_ptr<Object> {
                                              return MeshLibrary::Get(name);
                                            },
                                            &MeshLibrary::Names});

}  // namespace

ENGINE_REGISTER_ENUM(Camera::ClearFlags, "CameraClearFlags",
                     {{"SolidColor", Camera::ClearFlags::SolidColor},
                      {"Depth", Camera::ClearFlags::Depth},
                      {"Nothing", Camera::ClearFlags::Nothing}});

ENGINE_REGISTER_TYPE_WITH(Camera, "Camera", [](TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("depth", &Camera::depth);
});

ENGINE_REGISTER_ENUM(Light::Shadows, "LightShadows",
                     {{"None", Light::Shadows::None},
                      {"Hard", Light::Shadows::Hard},
                      {"Soft", Light::Shadows::Soft}});

ENGINE_REGISTER_TYPE_WITH(Light, "Light", [](TypeBuilder<Light>& t) {
  t.Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("shadows", &Light::shadows)
      .Field("shadowStrength", &Light::shadowStrength);
});

ENGINE_REGISTER_TYPE_WITH(Renderer, "Renderer", [](TypeBuilder<Renderer>& t) {
  t.NotCreatable().Property<std::shared_ptr<Material>>("material", &Renderer::sharedMaterial,
                                                       &Renderer::SetSharedMaterial);
});

ENGINE_REGISTER_TYPE_WITH(MeshRenderer, "MeshRenderer",
                          [](TypeBuilder<MeshRenderer>& t) { t.Base<Renderer>(); });

ENGINE_REGISTER_TYPE_WITH(MeshFilter, "MeshFilter",
                          [](TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::mesh); });

ENGINE_REGISTER_TYPE_WITH(Material, "Material", [](TypeBuilder<Material>& t) {
  t.Field("shader", &Material::shader)
      .Property<Color>(
          "color", [](const Material& m) { return m.color(); },
          [](Material& m, Color c) { m.SetColor(c); })
      .Property<std::shared_ptr<Texture>>(
          "mainTexture", [](const Material& m) { return m.mainTexture(); },
          [](Material& m, std::shared_ptr<Texture> tex) { m.SetMainTexture(std::move(tex)); })
      .Property<float>(
          "specular", [](const Material& m) { return m.specular(); },
          [](Material& m, float v) { m.SetFloat(Material::kSpecular, v); })
      .Property<float>(
          "glossiness", [](const Material& m) { return m.glossiness(); },
          [](Material& m, float v) { m.SetFloat(Material::kGlossiness, v); });
});

}  // namespace engine
