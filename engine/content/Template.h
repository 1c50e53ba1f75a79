#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class JsonDocument;
class Transform;
class TypeInfo;

// An object template loaded from content/templates (see Resources::LoadTemplate). Loading
// checks it in full, so instantiating a loaded template does not fail on its content.
class Template {
 public:
  const std::string& path() const { return path_; }
  const std::string& file() const { return file_; }
  // The root object's name; instances are called name() + "(Clone)".
  const std::string& name() const { return name_; }

  // Builds the tree (objects and plain fields, then references) under an inactive root and
  // then activates it, so Awake and OnEnable run parent-first with every reference set. The
  // root keeps the template's local placement under `parent`.
  GameObject* Instantiate(Transform* parent = nullptr) const;
  // The same, with the root placed at a world position and rotation.
  GameObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;
  // The instance's root component of type T; null (and nothing built) when the root has none.
  template <class T>
  T* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const {
    if (!RootHas(typeid(T))) return nullptr;
    GameObject* go = Instantiate(position, rotation, parent);
    return go ? go->GetComponent<T>() : nullptr;
  }

  // Whether the root object carries a component of this described type or one derived from it.
  bool RootHas(std::type_index type) const;
  template <class T>
  bool RootHas() const {
    return RootHas(typeid(T));
  }

 private:
  friend class Resources;
  friend class ObjectBuilder;

  Template() = default;

  GameObject* Build(Transform* parent, bool& active) const;

  std::string path_;
  std::string file_;
  std::string name_;
  std::shared_ptr<const JsonDocument> doc_;
  std::vector<const TypeInfo*> rootTypes_;
};

}  // namespace engine
