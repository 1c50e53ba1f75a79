#pragma once

#include <cstddef>
#include <new>

namespace engine {

// An allocator for objects that come and go all the time (tween states, with their shared
// control block): a single object freed goes onto a list of its type and the next allocation
// of the type takes it back, so once the most that lived at once have been made, making
// another never reaches the heap. Arrays go straight to the heap. Blocks on the list stay
// reachable until the program ends. Like the frame loop that uses it, it belongs to one thread.
template <class T>
class FreeListAllocator {
 public:
  using value_type = T;

  FreeListAllocator() noexcept = default;
  template <class U>
  FreeListAllocator(const FreeListAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n == 1 && head_ != nullptr) {
      Node* node = head_;
      head_ = node->next;
      return reinterpret_cast<T*>(node);
    }
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }

  void deallocate(T* p, std::size_t n) noexcept {
    if (n != 1) {
      ::operator delete(p);
      return;
    }
    Node* node = reinterpret_cast<Node*>(p);
    node->next = head_;
    head_ = node;
  }

  template <class U>
  bool operator==(const FreeListAllocator<U>&) const noexcept {
    return true;
  }

 private:
  struct Node {
    Node* next;
  };
  static_assert(sizeof(T) >= sizeof(Node), "a block must hold the list's link");
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "over-aligned types need more");

  static inline Node* head_ = nullptr;
};

}  // namespace engine
