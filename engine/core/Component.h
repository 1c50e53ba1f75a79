#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// A piece of behaviour on a game object. The engine calls the virtual hooks at fixed points of
// the frame (see Application::RunFrame).
class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Active in the hierarchy, enabled, and told so (OnEnable has run).
  bool isActiveAndEnabled() const { return enableNotified_; }
  bool started() const { return started_; }

  // Starts a routine owned by this component; it runs at once until its first suspension.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  template <class T>
  T* GetComponent() const;

  // Creation order across the run; Start and Update follow it.
  uint64_t creationSerial() const { return serial_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

 protected:
  // Engine components that need no per-frame calls (transforms, colliders, renderers) clear
  // this in their constructor so the frame loop skips them.
  bool receivesFrameCalls_ = true;

 public:
  // Which of Update, FixedUpdate and LateUpdate the component's class overrides, so the frame
  // loop visits only those, and whether it overrides any trigger or collision hook, so the
  // physics world tells only those. Components made without their static type keep all.
  enum FrameCall : uint8_t {
    kUpdate = 1,
    kFixedUpdate = 2,
    kLateUpdate = 4,
    kContactCalls = 8,
    kAllFrameCalls = 15
  };
  void LimitFrameCalls(uint8_t calls) { frameCalls_ = calls; }
  uint8_t frameCalls() const { return receivesFrameCalls_ ? frameCalls_ & 7 : 0; }
  bool receivesContactCalls() const { return (frameCalls_ & kContactCalls) != 0; }

 protected:
  void RequestDestroy(bool immediate) override;

 private:
  friend class GameObject;
  friend class World;
  friend class RoutineScheduler;

  // What the frame loop and a teardown read of a component lies in the 56 bytes after the
  // object's header; the slots are 32 bits to keep it so (no world holds four billion).
  static constexpr uint32_t kNoSlot = UINT32_MAX;
  GameObject* gameObject_ = nullptr;
  uint8_t frameCalls_ = kAllFrameCalls;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableNotified_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  // Where a queued component waits: its index in the start queue, or in the batch being run.
  bool inStartBatch_ = false;
  bool destroyed_ = false;
  int routineCount_ = 0;
  uint32_t startSlot_ = kNoSlot;
  uint32_t worldIndex_ = kNoSlot;
  uint32_t callIndex_[3] = {kNoSlot, kNoSlot, kNoSlot};
  uint64_t serial_ = 0;
};

// A component with an enabled switch, as scripts use it. The switch lives on Component so that
// colliders and renderers share it.
class Behaviour : public Component {};

// The frame and contact calls a component class overrides, read off the types of its member
// pointers: a hook the class hierarchy never overrides still has Component's type.
template <class T>
constexpr uint8_t FrameCallsOf() {
  uint8_t calls = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
    calls |= Component::kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
    calls |= Component::kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
    calls |= Component::kLateUpdate;
  using TriggerHook = void (Component::*)(Collider*);
  using CollisionHook = void (Component::*)(const Collision&);
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
                !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook> ||
                !std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook> ||
                !std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>)
    calls |= Component::kContactCalls;
  return calls;
}

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
}  // namespace engine
