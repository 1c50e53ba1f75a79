#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
uint64_t g_moveCounter = 1;

Vector3 SafeInverse(Vector3 s) {
  auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
  return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

Transform::Transform() {
  receivesFrameCalls_ = false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent == this || (newParent && newParent->IsChildOf(this))) {
    Log::Warning("SetParent would make a cycle: " + Path());
    return;
  }
  GameObject* go = gameObject();
  if (go->IsDestroyRequested() || (newParent && newParent->gameObject()->IsDestroyRequested())) {
    Log::Warning("SetParent on a destroyed object is ignored: " + Path());
    return;
  }
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  Scene* scene = go->scene();

  if (parent_) {
    parent_->DetachChild(this);
  } else if (go->scene_) {
    go->scene_->RemoveRoot(go);
    go->scene_ = nullptr;
  }
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
  } else {
    Scene* target = scene ? scene : &SceneManager::GetActiveScene();
    target->AddRoot(go);
    go->scene_ = target;
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
    localScale_ = Vector3::Scale(worldScale, SafeInverse(parentScale));
    inverseScale_ = SafeInverse(localScale_);
  }
  MarkMoved();
  go->RefreshActive();
}

void Transform::DetachChild(Transform* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = nullptr;
  if (parent_) {
    list = &parent_->children_;
  } else {
    return 0;
  }
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* current = this;
  size_t start = 0;
  while (current && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) {
      const Transform* next = nullptr;
      for (const Transform* c : current->children_) {
        if (c->gameObject()->name() == part) {
          next = c;
          break;
        }
      }
      current = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(current);
}

std::string Transform::Path() const {
  std::string p = gameObject() ? gameObject()->name() : "";
  for (const Transform* t = parent_; t != nullptr; t = t->parent_)
    p = t->gameObject()->name() + "/" + p;
  return p;
}

void Transform::MarkMoved() {
  version_ = ++g_moveCounter;
}

uint64_t Transform::moveCount() {
  return g_moveCounter;
}

uint64_t Transform::version() const {
  uint64_t v = version_;
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) v = std::max(v, t->version_);
  return v;
}

void Transform::SetLocalPosition(Vector3 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkMoved();
}

void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q.normalized();
  MarkMoved();
}

void Transform::SetLocalScale(Vector3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  inverseScale_ = SafeInverse(s);
  MarkMoved();
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  Vector3 q = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
  return parent_ ? parent_->TransformPoint(q) : q;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  Vector3 q = parent_ ? parent_->InverseTransformPoint(p) : p;
  return Vector3::Scale(Quaternion::Inverse(localRotation_) * (q - localPosition_), inverseScale_);
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  uint64_t v = version();
  if (v != worldPositionVersion_) {
    worldPosition_ = parent_->TransformPoint(localPosition_);
    worldPositionVersion_ = v;
  }
  return worldPosition_;
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkMoved();
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  uint64_t v = version();
  if (v != worldRotationVersion_) {
    worldRotation_ = parent_->rotation() * localRotation_;
    worldRotationVersion_ = v;
  }
  return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
  MarkMoved();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

}  // namespace engine
