#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>

#include "engine/core/ObjectMemory.h"

namespace engine {

class Object;

// Shared by an object and every weak reference to it; `object` turns null when it is destroyed.
struct ObjectHandle {
  Object* object = nullptr;
};

// Base of every engine object: game objects, components and shared assets.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  static void* operator new(std::size_t size) { return ObjectMemory::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { ObjectMemory::Free(p, size); }
  // Over-aligned kinds skip the pool, whose blocks keep the heap's default alignment.
  static void* operator new(std::size_t size, std::align_val_t align) {
    return ::operator new(size, align);
  }
  static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept {
    ::operator delete(p, align);
  }

  const std::string& name() const { return name_; }
  virtual void SetName(const std::string& name) { name_ = name; }
  int GetInstanceID() const { return instanceId_; }

  // True from Destroy until the object is gone at the end of the frame.
  bool IsDestroyRequested() const { return destroyRequested_; }
  bool IsAlive() const { return handle_->object != nullptr; }
  const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

  // Game objects and components go at the end of the frame; a second call is ignored.
  static void Destroy(Object* object);
  // Destroys at once. Safe inside callbacks: the engine skips what is gone.
  static void DestroyImmediate(Object* object);

 protected:
  // Marks the object dead for every reference; called by the owner just before deleting it.
  void MarkDestroyed() { handle_->object = nullptr; }
  virtual void RequestDestroy(bool immediate);

 private:
  friend class World;
  std::string name_;
  int instanceId_;
  bool destroyRequested_ = false;
  std::shared_ptr<ObjectHandle> handle_;
};

}  // namespace engine
