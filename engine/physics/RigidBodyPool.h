#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine {

// Keeps Bullet's bodies side by side in large blocks. The broadphase, the narrowphase and the
// solver read every awake body each step; bodies scattered over the heap among the other parts
// of their objects make each of those reads a cache miss.
class RigidBodyPool {
 public:
  static RigidBodyPool& Get();

  btRigidBody* Create(const btRigidBody::btRigidBodyConstructionInfo& info);
  void Destroy(btRigidBody* body);

  // For a std::unique_ptr that owns a pooled body.
  struct Release {
    void operator()(btRigidBody* body) const { Get().Destroy(body); }
  };

 private:
  RigidBodyPool() = default;

  // A slot of whole cache lines, so that no two bodies share one.
  static constexpr size_t kSlotSize = (sizeof(btRigidBody) + 63) / 64 * 64;
  static constexpr size_t kSlotsPerBlock = 256;
  struct alignas(64) Slot {
    unsigned char bytes[kSlotSize];
  };

  std::vector<std::unique_ptr<Slot[]>> blocks_;
  std::vector<Slot*> free_;  // freed last, reused first
  size_t usedInLast_ = kSlotsPerBlock;
};

}  // namespace engine
