#include "engine/core/ObjectMemory.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QUILLMOOR_OBJECT_MEMORY_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLMOOR_OBJECT_MEMORY_FROM_HEAP 1
#endif
#endif

namespace engine {

namespace {

constexpr std::size_t kClasses = ObjectMemory::kLargest / ObjectMemory::kGranule;
// A class's slabs double from the first to the last size: a kind made a few times costs a few
// kilobytes, and thousands of boxes lie in long runs that the hardware reads ahead through.
constexpr std::size_t kFirstSlabBytes = 4 * 1024;
constexpr std::size_t kLastSlabBytes = 256 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

// Plain arrays: set up before any object exists and never torn down, so objects that outlive
// main (assets held by statics) can still be freed.
FreeBlock* g_free[kClasses];
char* g_cursor[kClasses];
char* g_end[kClasses];
std::size_t g_nextSlab[kClasses];

}  // namespace

void* ObjectMemory::Allocate(std::size_t size) {
#ifndef QUILLMOOR_OBJECT_MEMORY_FROM_HEAP
  if (size != 0 && size <= kLargest) {
    std::size_t c = (size - 1) / kGranule;
    if (FreeBlock* b = g_free[c]) {
      g_free[c] = b->next;
      return b;
    }
    std::size_t block = (c + 1) * kGranule;
    if (static_cast<std::size_t>(g_end[c] - g_cursor[c]) < block) {
      std::size_t bytes = g_nextSlab[c] == 0 ? kFirstSlabBytes : g_nextSlab[c];
      g_nextSlab[c] = bytes < kLastSlabBytes ? bytes * 2 : kLastSlabBytes;
      g_cursor[c] = static_cast<char*>(::operator new(bytes));
      g_end[c] = g_cursor[c] + bytes;
    }
    void* p = g_cursor[c];
    g_cursor[c] += block;
    return p;
  }
#endif
  return ::operator new(size);
}

void ObjectMemory::Free(void* p, std::size_t size) noexcept {
  if (p == nullptr) return;
#ifndef QUILLMOOR_OBJECT_MEMORY_FROM_HEAP
  if (size != 0 && size <= kLargest) {
    std::size_t c = (size - 1) / kGranule;
    auto* b = static_cast<FreeBlock*>(p);
    b->next = g_free[c];
    g_free[c] = b;
    return;
  }
#endif
  ::operator delete(p);
}

}  // namespace engine
