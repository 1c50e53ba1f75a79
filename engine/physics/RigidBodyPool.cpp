#include "engine/physics/RigidBodyPool.h"

#include <new>

namespace engine {

RigidBodyPool& RigidBodyPool::Get() {
  // Never destroyed, like the world its bodies live in.
  static RigidBodyPool* pool = new RigidBodyPool();
  return *pool;
}

btRigidBody* RigidBodyPool::Create(const btRigidBody::btRigidBodyConstructionInfo& info) {
  Slot* slot = nullptr;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    if (usedInLast_ == kSlotsPerBlock) {
      blocks_.push_back(std::make_unique<Slot[]>(kSlotsPerBlock));
      usedInLast_ = 0;
    }
    slot = &blocks_.back()[usedInLast_++];
  }
  // Placement form: btRigidBody's own operator new would take it from the heap.
  return ::new (static_cast<void*>(slot->bytes)) btRigidBody(info);
}

void RigidBodyPool::Destroy(btRigidBody* body) {
  if (body == nullptr) return;
  body->~btRigidBody();
  free_.push_back(reinterpret_cast<Slot*>(body));
}

}  // namespace engine
