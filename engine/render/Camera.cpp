#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/SafeArea.h"
#include "engine/core/SmallSort.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<Camera*>& Registry() {
  // Never freed: objects may outlive static destruction at exit.
  static auto* cameras = new std::vector<Camera*>();
  return *cameras;
}
}  // namespace

Camera::Camera() {
  receivesFrameCalls_ = false;
  Registry().push_back(this);
}

Camera::~Camera() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::vector<Camera*> Camera::allActive() {
  std::vector<Camera*> out;
  AllActive(out);
  return out;
}

void Camera::AllActive(std::vector<Camera*>& out) {
  out.clear();
  for (Camera* c : Registry())
    if (c->isActiveAndEnabled()) out.push_back(c);
  SmallStableSort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->creationSerial() < b->creationSerial();
  });
}

Camera* Camera::main() {
  auto cams = allActive();
  return cams.empty() ? nullptr : cams.front();
}

Rect Camera::pixelRect() const {
  return SafeArea::ViewArea();
}

int Camera::pixelWidth() const {
  return static_cast<int>(pixelRect().width);
}

int Camera::pixelHeight() const {
  return static_cast<int>(pixelRect().height);
}

float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Vector2 Camera::halfExtent() const {
  float h = orthographic ? orthographicSize : std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  return {h * aspect(), h};
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Position and rotation only: a camera's scale never distorts the view.
  Transform* t = transform();
  Matrix4x4 cameraToWorld = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
  return Matrix4x4::Scale({1, 1, -1}) * cameraToWorld.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    Vector2 e = halfExtent();
    return Matrix4x4::Ortho(-e.x, e.x, -e.y, e.y, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Transform* t = transform();
  Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
  Vector2 e = halfExtent();
  float sx = local.x, sy = local.y;
  if (!orthographic) {
    // A point in the camera's plane has no projection; keep it finite and far off-screen.
    float z = std::fabs(local.z) < 1e-6f ? 1e-6f : local.z;
    sx /= z;
    sy /= z;
  }
  float ndcX = sx / e.x, ndcY = sy / e.y;
  Rect view = pixelRect();
  return {view.x + (ndcX + 1.0f) * 0.5f * view.width, view.y + (ndcY + 1.0f) * 0.5f * view.height,
          local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector2 e = halfExtent();
  Rect view = pixelRect();
  float ndcX = (screen.x - view.x) / view.width * 2.0f - 1.0f;
  float ndcY = (screen.y - view.y) / view.height * 2.0f - 1.0f;
  float scale = orthographic ? 1.0f : screen.z;
  Vector3 local{ndcX * e.x * scale, ndcY * e.y * scale, screen.z};
  Transform* t = transform();
  return t->position() + t->rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
  return Ray(nearPoint, farPoint - nearPoint);
}

}  // namespace engine
