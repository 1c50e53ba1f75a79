#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/ObjectMemory.h"

namespace {

using engine::ObjectMemory;

struct Block {
  unsigned char* p;
  size_t size;
  unsigned char mark;
};

bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

// Blocks of every size around the class edges and above the largest class, freed in a mixed
// order and made again, never overlap and keep what was written into them.
TEST(ObjectMemoryTest, LiveBlocksNeverOverlapAndKeepTheirBytes) {
  std::vector<size_t> sizes;
  for (size_t s = 1; s <= ObjectMemory::kLargest + 40; s += 7) sizes.push_back(s);
  for (size_t s : {size_t{15}, size_t{16}, size_t{17}, ObjectMemory::kLargest - 1,
                   ObjectMemory::kLargest, ObjectMemory::kLargest + 1, size_t{4096}})
    sizes.push_back(s);
  std::vector<Block> live;
  unsigned char mark = 1;
  auto make = [&](size_t size) {
    auto* p = static_cast<unsigned char*>(ObjectMemory::Allocate(size));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u) << size;
    std::memset(p, mark, size);
    live.push_back({p, size, mark});
    mark = static_cast<unsigned char>(mark % 250 + 1);
  };
  for (int round = 0; round < 3; ++round) {
    for (size_t s : sizes)
      for (int k = 0; k < 5; ++k) make(s);
    // Free every third block, then make as many again.
    std::vector<Block> kept;
    size_t freed = 0;
    for (size_t i = 0; i < live.size(); ++i) {
      if (i % 3 == static_cast<size_t>(round)) {
        ObjectMemory::Free(live[i].p, live[i].size);
        ++freed;
      } else {
        kept.push_back(live[i]);
      }
    }
    live = std::move(kept);
    for (size_t i = 0; i < freed; ++i) make(sizes[i % sizes.size()]);
  }
  for (const Block& b : live)
    for (size_t i = 0; i < b.size; ++i) ASSERT_EQ(b.p[i], b.mark) << "block of " << b.size;
  std::sort(live.begin(), live.end(), [](const Block& a, const Block& b) { return a.p < b.p; });
  for (size_t i = 1; i < live.size(); ++i)
    ASSERT_LE(live[i - 1].p + live[i - 1].size, live[i].p) << "blocks overlap";
  for (const Block& b : live) ObjectMemory::Free(b.p, b.size);
}

// What a level leaves behind is what the next one is made from: a freed block of a size class
// comes back for the next block of that class.
TEST(ObjectMemoryTest, AFreedBlockIsTheNextOfItsClass) {
  if (UnderAddressSanitizer()) GTEST_SKIP() << "every block comes from the heap here";
  void* a = ObjectMemory::Allocate(100);
  void* b = ObjectMemory::Allocate(100);
  ObjectMemory::Free(a, 100);
  ObjectMemory::Free(b, 100);
  void* again = ObjectMemory::Allocate(97);  // the same 16-byte class as 100
  void* then = ObjectMemory::Allocate(112);
  EXPECT_EQ(again, b);
  EXPECT_EQ(then, a);
  ObjectMemory::Free(again, 97);
  ObjectMemory::Free(then, 112);
}

}  // namespace
