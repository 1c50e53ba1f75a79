#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// Position, rotation and scale of a game object, and its place in the hierarchy.
class Transform : public Component {
 public:
  Transform();

  Transform* parent() const { return parent_; }
  // Moves under `parent` (or to the scene's roots with null), keeping the world pose when asked.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;
  // Finds a descendant by a slash-separated path of names, e.g. "Body/Indicator".
  Transform* Find(const std::string& path) const;
  // The path of names from the root down to this transform.
  std::string Path() const;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  void Rotate(Vector3 eulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }

  // Bumped whenever this transform or an ancestor moves; physics compares it to spot moves.
  uint64_t version() const;
  // Bumped whenever any transform moves: physics skips looking for moves when it stands still.
  static uint64_t moveCount();

 private:
  friend class GameObject;
  friend class World;
  void DetachChild(Transform* child);
  void MarkMoved();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Vector3 inverseScale_ = Vector3::one();  // of localScale_, 0 where it is 0
  uint64_t version_ = 1;
  // The world pose as last worked out, and the version() it was worked out at: every move in
  // the chain of parents gives a new version, so a match means nothing above has changed.
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable uint64_t worldPositionVersion_ = 0;
  mutable uint64_t worldRotationVersion_ = 0;
};

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t != nullptr; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace engine
