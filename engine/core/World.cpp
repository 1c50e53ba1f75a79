#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// A big level's teardown walks thousands of objects that no cache holds any more, each reached
// through a pointer of the one before. Each pass asks for the objects a few steps ahead, one
// link of the chain at a time, so their memory is on its way while the current one is handled.
constexpr size_t kAhead = 8;

// The first three cache lines of an object: its header and the fields a teardown reads.
void Prefetch(const void* p) {
  __builtin_prefetch(p);
  __builtin_prefetch(static_cast<const char*>(p) + 64);
  __builtin_prefetch(static_cast<const char*>(p) + 128);
}

// The links of the chain from a game object to its components, each asked for once the one
// before has arrived. Null (past the end of a list, or gone) asks for nothing.
void PrefetchObject(const GameObject* go) {
  if (go) Prefetch(go);
}
void PrefetchComponentList(const GameObject* go) {
  if (go) __builtin_prefetch(go->components().data());
}
void PrefetchComponents(const GameObject* go) {
  if (!go) return;
  for (const auto& c : go->components()) Prefetch(c.get());
}

}  // namespace

World& World::Get() {
  static World world;
  return world;
}

void World::Register(std::unique_ptr<GameObject> go) {
  go->worldIndex_ = objects_.size();
  objects_.push_back(std::move(go));
  ++liveObjects_;
}

void World::Register(Component* c) {
  c->serial_ = nextSerial_++;
  c->worldIndex_ = static_cast<uint32_t>(components_.size());
  components_.push_back(c);
  uint8_t calls = c->frameCalls();
  for (int i = 0; i < 3; ++i) {
    if ((calls & (1u << i)) == 0) continue;
    c->callIndex_[i] = static_cast<uint32_t>(callers_[i].size());
    callers_[i].push_back(c);
  }
}

template <class Call>
void World::RunCall(int which, Call call) {
  auto& list = callers_[which];
  size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Component* c = list[i];
    if (c && c->started_ && c->enableNotified_) call(c);
  }
}

void World::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  c->inStartBatch_ = false;
  c->startSlot_ = static_cast<uint32_t>(startQueue_.size());
  startQueue_.push_back(c);
}

void World::QueueDestroy(GameObject* go) {
  if (go->destroyRequested_) return;
  go->destroyRequested_ = true;
  destroyQueue_.push_back(go->handle());
}

void World::QueueDestroy(Component* c) {
  if (c->destroyRequested_) return;
  c->destroyRequested_ = true;
  destroyQueue_.push_back(c->handle());
}

void World::RunFixedUpdate() {
  RunCall(1, [](Component* c) { c->FixedUpdate(); });
}

void World::RunStart() {
  // Starts queued by a Start run in the same pass.
  while (!startQueue_.empty()) {
    startBatch_.swap(startQueue_);
    startQueue_.clear();
    // Components destroyed while queued left a null behind.
    startBatch_.erase(std::remove(startBatch_.begin(), startBatch_.end(), nullptr),
                      startBatch_.end());
    std::sort(startBatch_.begin(), startBatch_.end(),
              [](Component* a, Component* b) { return a->serial_ < b->serial_; });
    for (size_t i = 0; i < startBatch_.size(); ++i) {
      startBatch_[i]->inStartBatch_ = true;
      startBatch_[i]->startSlot_ = static_cast<uint32_t>(i);
    }
    for (size_t i = 0; i < startBatch_.size(); ++i) {
      Component* c = startBatch_[i];
      if (c == nullptr) continue;
      c->startQueued_ = false;
      if (c->destroyed_ || c->started_ || !c->enableNotified_) continue;
      c->started_ = true;
      c->Start();
    }
    startBatch_.clear();
  }
}

void World::RunUpdate() {
  RunCall(0, [](Component* c) { c->Update(); });
}

void World::RunLateUpdate() {
  RunCall(2, [](Component* c) { c->LateUpdate(); });
}

void World::RunDeferredDestruction() {
  while (!destroyQueue_.empty()) {
    std::vector<std::shared_ptr<ObjectHandle>> batch;
    batch.swap(destroyQueue_);
    for (auto& h : batch) {
      Object* o = h->object;
      if (o == nullptr) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyNow(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyNow(c);
      }
    }
  }
  deadComponents_.clear();
  for (size_t i = 0; i < deadObjects_.size(); ++i) {
    auto ahead = [this](size_t k) {
      return k < deadObjects_.size() ? deadObjects_[k].get() : nullptr;
    };
    PrefetchObject(ahead(i + kAhead));
    PrefetchComponentList(ahead(i + kAhead / 2));
    PrefetchComponents(ahead(i + 1));
    deadObjects_[i].reset();
  }
  deadObjects_.clear();
  CompactComponents();
}

void World::NotifyDestroy(Component* c) {
  if (c->enableNotified_) {
    c->enableNotified_ = false;
    c->OnDisable();
  }
  routines_.StopAllOwnedBy(c);
  if (c->awoken_) c->OnDestroy();
}

void World::NotifyDestroyTree(GameObject* go) {
  go->dying_ = true;
  go->destroyRequested_ = true;
  // Handles, not pointers: a callback may destroy a child at once.
  const size_t first = notifyStack_.size();
  const auto& children = go->transform_->children_;
  for (size_t i = 0; i < children.size(); ++i) {
    if (i + kAhead < children.size()) __builtin_prefetch(children[i + kAhead]);
    if (i + kAhead / 2 < children.size()) PrefetchObject(children[i + kAhead / 2]->gameObject());
    notifyStack_.push_back(children[i]->gameObject()->handle());
  }
  const size_t end = notifyStack_.size();
  auto at = [this, end](size_t i) {
    return i < end ? static_cast<const GameObject*>(notifyStack_[i]->object) : nullptr;
  };
  for (size_t i = first; i < end; ++i) {
    PrefetchComponentList(at(i + kAhead / 2));
    PrefetchComponents(at(i + 1));
    auto* child = static_cast<GameObject*>(notifyStack_[i]->object);
    if (child && !child->dying_) NotifyDestroyTree(child);
  }
  notifyStack_.resize(first);
  size_t n = go->components_.size();
  for (size_t i = 0; i < n && i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->destroyed_) continue;
    c->destroyed_ = true;
    NotifyDestroy(c);
  }
  go->activeInHierarchy_ = false;
}

void World::DestroyNow(GameObject* go) {
  if (go == nullptr || !go->IsAlive() || go->dying_) return;
  NotifyDestroyTree(go);
  if (!go->IsAlive()) return;
  Transform* t = go->transform_;
  if (t->parent_) {
    t->parent_->DetachChild(t);
    t->parent_ = nullptr;
  } else if (go->scene_) {
    go->scene_->RemoveRoot(go);
    go->scene_ = nullptr;
  }
  BuryTree(go);
}

void World::DestroyNow(Component* c) {
  if (c == nullptr || !c->IsAlive()) return;
  if (!c->destroyed_) {
    c->destroyed_ = true;
    c->destroyRequested_ = true;
    NotifyDestroy(c);
  }
  if (!c->IsAlive()) return;
  GameObject* go = c->gameObject_;
  Bury(c);
  auto& list = go->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == c) {
      deadComponents_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
  }
}

void World::RemoveFromStartQueues(Component* c) {
  if (!c->startQueued_) return;
  // By its slot, not by a scan: tearing down a level removes thousands of queued components.
  auto& list = c->inStartBatch_ ? startBatch_ : startQueue_;
  if (c->startSlot_ < list.size() && list[c->startSlot_] == c) list[c->startSlot_] = nullptr;
  c->startQueued_ = false;
}

void World::Bury(Component* c) {
  RemoveFromStartQueues(c);
  if (c->worldIndex_ < components_.size() && components_[c->worldIndex_] == c) {
    components_[c->worldIndex_] = nullptr;
    ++nullComponents_;
  }
  for (int i = 0; i < 3; ++i) {
    size_t at = c->callIndex_[i];
    if (at < callers_[i].size() && callers_[i][at] == c) {
      callers_[i][at] = nullptr;
      ++nullCallers_[i];
    }
  }
  c->MarkDestroyed();
}

void World::BuryTree(GameObject* go) {
  const auto& children = go->transform_->children_;
  for (size_t i = 0; i < children.size(); ++i) {
    if (i + kAhead < children.size()) __builtin_prefetch(children[i + kAhead]);
    if (i + kAhead / 2 < children.size()) PrefetchObject(children[i + kAhead / 2]->gameObject());
    if (i + 2 < children.size()) PrefetchComponentList(children[i + 2]->gameObject());
    if (i + 1 < children.size()) PrefetchComponents(children[i + 1]->gameObject());
    Transform* child = children[i];
    child->parent_ = nullptr;
    BuryTree(child->gameObject());
  }
  go->transform_->children_.clear();
  for (auto& c : go->components_) Bury(c.get());
  go->MarkDestroyed();
  size_t idx = go->worldIndex_;
  if (idx < objects_.size() && objects_[idx].get() == go) {
    std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
    if (idx != objects_.size() - 1) {
      objects_[idx] = std::move(objects_.back());
      objects_[idx]->worldIndex_ = idx;
    }
    objects_.pop_back();
    --liveObjects_;
    deadObjects_.push_back(std::move(owned));
  }
}

void World::CompactComponents() {
  // Compact only when holes pile up, so the steady frame does no work here.
  for (int i = 0; i < 3; ++i) {
    auto& list = callers_[i];
    if (nullCallers_[i] == 0 || nullCallers_[i] * 4 < list.size()) continue;
    size_t w = 0;
    for (Component* c : list) {
      if (c == nullptr) continue;
      c->callIndex_[i] = static_cast<uint32_t>(w);
      list[w++] = c;
    }
    list.resize(w);
    nullCallers_[i] = 0;
  }
  if (nullComponents_ == 0 || nullComponents_ * 4 < components_.size()) return;
  size_t w = 0;
  for (size_t r = 0; r < components_.size(); ++r) {
    Component* c = components_[r];
    if (c == nullptr) continue;
    c->worldIndex_ = static_cast<uint32_t>(w);
    components_[w++] = c;
  }
  components_.resize(w);
  nullComponents_ = 0;
}

void World::Reset() {
  resetting_ = true;
  routines_.StopAll();
  std::vector<std::shared_ptr<ObjectHandle>> all;
  for (auto& go : objects_) {
    if (go->transform_->parent_ == nullptr) all.push_back(go->handle());
  }
  for (auto& h : all)
    if (h->object) DestroyNow(static_cast<GameObject*>(h->object));
  routines_.StopAll();
  destroyQueue_.clear();
  startQueue_.clear();
  startBatch_.clear();
  deadComponents_.clear();
  deadObjects_.clear();
  objects_.clear();
  components_.clear();
  nullComponents_ = 0;
  for (int i = 0; i < 3; ++i) {
    callers_[i].clear();
    nullCallers_[i] = 0;
  }
  liveObjects_ = 0;
  SceneManager::Reset();
  resetting_ = false;
}

// A fresh world starts with no objects and no routines.
const StaticReset::Entry kFreshWorld(StaticReset::Phase::Objects, [] { World::Get().Reset(); });

}  // namespace engine
