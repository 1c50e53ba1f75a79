#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;
template <class T>
constexpr uint8_t FrameCallsOf();

class GameObject final : public Object {
 public:
  // Creates an active object in the active scene, or under `parent` when one is given.
  static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
  // Creates an object whose activeSelf is false; templates build under such a root.
  static GameObject* CreateInactive(const std::string& name, Transform* parent = nullptr);
  // The first object active in the hierarchy with this name, in any loaded scene; null if none.
  static GameObject* Find(const std::string& name);
  ~GameObject() override;

  Transform* transform() const { return transform_; }
  Scene* scene() const;

  int layer() const { return layer_; }
  void SetLayer(int layer);
  // Bumped by every effective layer change of any object, so systems that cache layers (physics)
  // notice without polling every object.
  static uint64_t layerChanges() { return layerChanges_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    c->LimitFrameCalls(FrameCallsOf<T>());
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Takes a component built elsewhere (the content loader builds by type name).
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && IsLiveComponent(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && IsLiveComponent(c.get())) out.push_back(t);
    return out;
  }
  // Calls `visit(T*)` on each live component of type T until it returns false.
  template <class T, class Visit>
  void ForEachComponent(Visit visit) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && IsLiveComponent(c.get()))
        if (!visit(t)) return;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitTree(
        includeInactive,
        [](const GameObject* go, void* found) {
          auto** out = static_cast<T**>(found);
          *out = go->GetComponent<T>();
          return *out == nullptr;
        },
        &found);
    return found;
  }
  // Depth-first, parent before children, in child order; this object included.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // The same into `out` (cleared first), so a caller that keeps its vector allocates nothing.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    VisitTree(
        includeInactive,
        [](const GameObject* go, void* list) {
          auto& out = *static_cast<std::vector<T*>*>(list);
          for (const auto& c : go->components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && IsLiveComponent(c.get()))
              out.push_back(t);
          return true;
        },
        &out);
  }
  template <class T>
  T* GetComponentInParent() const;

  const ObjectVector<std::unique_ptr<Component>>& components() const { return components_; }

  void SetName(const std::string& name) override;

 protected:
  void RequestDestroy(bool immediate) override;

 private:
  friend class Transform;
  friend class World;
  friend class Component;
  friend class SceneManager;

  GameObject(const std::string& name, bool active);
  void Attach(std::unique_ptr<Component> component);
  static bool IsLiveComponent(const Component* c);
  // Recomputes activeInHierarchy from the parent's state and notifies on change.
  void RefreshActive();
  // Calls `visit` on this object and its descendants, depth-first, inactive branches only when
  // asked, until it returns false; false then.
  bool VisitTree(bool includeInactive, bool (*visit)(const GameObject*, void*),
                 void* context) const;

  Transform* transform_ = nullptr;
  ObjectVector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  size_t worldIndex_ = SIZE_MAX;
  Scene* scene_ = nullptr;  // set on roots
  bool dying_ = false;
  static inline uint64_t layerChanges_ = 0;
};

}  // namespace engine
