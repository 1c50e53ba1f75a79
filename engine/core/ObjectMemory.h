#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Memory for game objects and components, which come and go by the thousand when a level
// loads and unloads. Blocks of one size class are cut side by side from slabs, and a freed
// block goes onto its class's list: freeing touches nothing but the block, the heap never has
// to merge neighbours, and a level built again reuses the same memory in the same order.
// Slabs are kept for the whole run. Like the objects, it belongs to the main thread. Under
// AddressSanitizer every block comes from the heap, so a use after free is still caught.
class ObjectMemory {
 public:
  static constexpr std::size_t kGranule = 16;
  static constexpr std::size_t kLargest = 512;  // bigger blocks come from the heap

  static void* Allocate(std::size_t size);
  static void Free(void* p, std::size_t size) noexcept;
};

// For what is made along with each object (its handle's shared block), so that lands beside
// the handles of the objects made before and after it.
template <class T>
struct ObjectMemoryAllocator {
  static_assert(alignof(T) <= ObjectMemory::kGranule, "blocks are aligned to a granule");
  using value_type = T;
  ObjectMemoryAllocator() noexcept = default;
  template <class U>
  ObjectMemoryAllocator(const ObjectMemoryAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(ObjectMemory::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { ObjectMemory::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const ObjectMemoryAllocator<U>&) const noexcept {
    return true;
  }
};

// The small lists each object keeps (its components, a body's colliders), from the same memory.
template <class T>
using ObjectVector = std::vector<T, ObjectMemoryAllocator<T>>;

}  // namespace engine
