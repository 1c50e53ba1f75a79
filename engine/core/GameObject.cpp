#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(const std::string& name, bool active) : activeSelf_(active) {
  Object::SetName(name);
}

GameObject::~GameObject() {
  // Newest first, so the transform, always the first component, outlives every other.
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(name, true));
  GameObject* go = owned.get();
  World::Get().Register(std::move(owned));
  go->transform_ = go->AddComponent<Transform>();
  if (parent != nullptr) {
    go->transform_->SetParent(parent, false);
  } else {
    Scene& scene = SceneManager::GetActiveScene();
    scene.AddRoot(go);
    go->scene_ = &scene;
    go->RefreshActive();
  }
  return go;
}

GameObject* GameObject::CreateInactive(const std::string& name, Transform* parent) {
  GameObject* go = Create(name, nullptr);
  go->SetActive(false);
  if (parent != nullptr) go->transform_->SetParent(parent, false);
  return go;
}

Scene* GameObject::scene() const {
  const Transform* t = transform_;
  while (t && t->parent()) t = t->parent();
  return t ? t->gameObject()->scene_ : scene_;
}

void GameObject::SetName(const std::string& name) {
  Object::SetName(name);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Warning("layer out of range 0..31 for " + this->name() + ": " + std::to_string(layer));
    return;
  }
  if (layer_ == layer) return;
  layer_ = layer;
  ++layerChanges_;
}

bool GameObject::IsLiveComponent(const Component* c) {
  return c && !c->destroyed_;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  if (raw == nullptr) return nullptr;
  Attach(std::move(component));
  return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  if (IsDestroyRequested() || !IsAlive()) {
    Log::Warning("AddComponent on a destroyed object: " + name());
    return;
  }
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  World::Get().Register(c);
  if (activeInHierarchy_) {
    c->awoken_ = true;
    c->Awake();
    if (activeInHierarchy_ && c->enabled_ && !c->destroyed_ && !c->enableNotified_) {
      c->enableNotified_ = true;
      c->OnEnable();
      World::Get().QueueStart(c);
    }
  }
}

void GameObject::SetActive(bool active) {
  if (IsDestroyRequested()) {
    if (active) Log::Warning("SetActive on a destroyed object is ignored: " + name());
    return;
  }
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  const Transform* p = transform_ ? transform_->parent() : nullptr;
  bool parentActive = p == nullptr || p->gameObject()->activeInHierarchy_;
  bool now = activeSelf_ && parentActive && !IsDestroyRequested();
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  World& world = World::Get();
  std::shared_ptr<ObjectHandle> self = handle();

  // Components added by a callback are handled by AddComponent itself, so a count snapshot.
  size_t n = components_.size();
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (now) {
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (!self->object || activeInHierarchy_ != now) return;  // a callback changed our state
      if (c->enabled_ && !c->destroyed_ && !c->enableNotified_) {
        c->enableNotified_ = true;
        c->OnEnable();
        world.QueueStart(c);
      }
    } else {
      if (c->enableNotified_) {
        c->enableNotified_ = false;
        c->OnDisable();
      }
      world.routines().StopAllOwnedBy(c);
    }
    if (!self->object || activeInHierarchy_ != now) return;
  }

  // Children may be reparented or destroyed by their callbacks: walk a snapshot of handles.
  if (transform_ == nullptr || transform_->children_.empty()) return;
  std::vector<std::shared_ptr<ObjectHandle>> kids;
  kids.reserve(transform_->children_.size());
  for (Transform* child : transform_->children_) kids.push_back(child->gameObject()->handle());
  for (auto& k : kids) {
    if (!self->object || activeInHierarchy_ != now) return;
    auto* child = static_cast<GameObject*>(k->object);
    if (child && child->transform_->parent_ == transform_) child->RefreshActive();
  }
}

bool GameObject::VisitTree(bool includeInactive, bool (*visit)(const GameObject*, void*),
                           void* context) const {
  if (!includeInactive && !activeInHierarchy_) return true;
  if (!visit(this, context)) return false;
  for (const Transform* child : transform_->children_)
    if (!child->gameObject()->VisitTree(includeInactive, visit, context)) return false;
  return true;
}

void GameObject::RequestDestroy(bool immediate) {
  if (immediate) {
    World::Get().DestroyNow(this);
  } else {
    World::Get().QueueDestroy(this);
  }
}

}  // namespace engine
