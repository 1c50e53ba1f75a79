#include "engine/render/gl/GpuResources.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PlatformTraits.h"
#include "engine/render/BatchBuilder.h"
#include "engine/render/MeshClosure.h"

namespace engine {

namespace {

struct PackedVertex {
  float position[3];
  float normal[3];
  float uv[2];
};

unsigned CreateTexture(int width, int height, const uint8_t* pixels, bool alphaOnly, bool mipmaps,
                       bool clamp) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::vector<uint8_t> expanded;
  if (alphaOnly && pixels && !kTextureSwizzle) {
    // Without swizzle the one channel goes up as white RGBA with it as alpha.
    expanded.resize(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i)
      expanded[i * 4 + 3] = pixels[i];
    pixels = expanded.data();
    alphaOnly = false;
  }
  if (alphaOnly) {
    // One channel in memory; shaders see white with that channel as alpha, as from RGBA.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }
  GLint wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return t;
}

}  // namespace

GpuResources::GpuResources(unsigned instanceBuffer) : instanceBuffer_(instanceBuffer) {
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = CreateTexture(1, 1, white, false, false, true);
}

GpuResources::~GpuResources() {
  for (auto& [mesh, b] : meshes_) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vbo);
    glDeleteBuffers(1, &b.ebo);
  }
  for (auto& [tex, e] : textures_)
    if (e.handle != white_) glDeleteTextures(1, &e.handle);
  glDeleteTextures(1, &white_);
}

void GpuResources::Upload(MeshBuffers& b, const Mesh& mesh) {
  std::vector<PackedVertex> verts(mesh.vertices.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    const Vector3& p = mesh.vertices[i];
    Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
    Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
    verts[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
  }
  // Indices past the vertex list would read out of bounds on the GPU: drop such triangles.
  std::vector<uint32_t> indices;
  indices.reserve(mesh.triangles.size());
  bool dropped = false;
  for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    uint32_t a = mesh.triangles[i], c1 = mesh.triangles[i + 1], c2 = mesh.triangles[i + 2];
    if (a >= verts.size() || c1 >= verts.size() || c2 >= verts.size()) {
      dropped = true;
      continue;
    }
    indices.insert(indices.end(), {a, c1, c2});
  }
  if (dropped) Log::Error("mesh has triangles past its vertices, skipped: " + mesh.name());

  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(PackedVertex)),
               verts.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  b.indexCount = static_cast<int>(indices.size());
  b.closed = !dropped && MeshClosure::IsClosed(mesh);
  b.version = mesh.version;
  glBindVertexArray(0);
}

const GpuResources::MeshBuffers& GpuResources::MeshFor(const std::shared_ptr<Mesh>& mesh) {
  auto it = meshes_.find(mesh.get());
  // Same address, different mesh: the old one died and its memory was reused.
  if (it != meshes_.end() && it->second.source.lock() != mesh) {
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ebo);
    meshes_.erase(it);
    it = meshes_.end();
  }
  if (it == meshes_.end()) {
    MeshBuffers b;
    b.source = mesh;
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ebo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei istride = sizeof(DrawBatch::Instance);
    for (int col = 0; col < 4; ++col) {
      GLuint loc = static_cast<GLuint>(3 + col);
      glEnableVertexAttribArray(loc);
      glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, istride,
                            reinterpret_cast<void*>(offsetof(DrawBatch::Instance, model) +
                                                    sizeof(float) * 4 * static_cast<size_t>(col)));
      glVertexAttribDivisor(loc, 1);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, istride,
                          reinterpret_cast<void*>(offsetof(DrawBatch::Instance, color)));
    glVertexAttribDivisor(7, 1);
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, istride,
                          reinterpret_cast<void*>(offsetof(DrawBatch::Instance, surface)));
    glVertexAttribDivisor(8, 1);
    glBindVertexArray(0);
    it = meshes_.emplace(mesh.get(), b).first;
    Upload(it->second, *mesh);
  } else if (it->second.version != mesh->version) {
    Upload(it->second, *mesh);
  }
  return it->second;
}

void GpuResources::DrawInstances(const DrawBatch& batch, const MeshBuffers& mesh) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(batch.instances.size() * sizeof(DrawBatch::Instance)),
               batch.instances.data(), GL_STREAM_DRAW);
  glBindVertexArray(mesh.vao);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(batch.instances.size()));
}

unsigned GpuResources::TextureFor(const std::shared_ptr<Texture>& texture) {
  if (!texture) return white_;
  auto it = textures_.find(texture.get());
  if (it != textures_.end() && it->second.source.lock() == texture) return it->second.handle;
  if (it != textures_.end()) {
    if (it->second.handle != white_) glDeleteTextures(1, &it->second.handle);
    textures_.erase(it);
  }
  std::string reloadError;
  if (texture->pixels().empty() && !texture->path().empty() && !texture->ReloadPixels(reloadError))
    Log::Error("texture cannot be read again: " + texture->path() + " (" + reloadError + ")");
  const auto& px = texture->pixels();
  size_t expected = static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height()) *
                    static_cast<size_t>(texture->bytesPerPixel());
  if (texture->width() <= 0 || texture->height() <= 0 || px.size() != expected) {
    Log::Error("texture has no usable pixels, drawn white: " + texture->name());
    textures_[texture.get()] = {white_, texture};
    return white_;
  }
  unsigned handle = CreateTexture(texture->width(), texture->height(), px.data(),
                                  texture->format() == Texture::Format::Alpha8, texture->mipmaps,
                                  texture->wrap == Texture::Wrap::Clamp);
  texture->gpuHandle = handle;
  textures_[texture.get()] = {handle, texture};
  texture->ReleasePixels();
  return handle;
}

void GpuResources::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ebo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      if (it->second.handle != white_) glDeleteTextures(1, &it->second.handle);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
