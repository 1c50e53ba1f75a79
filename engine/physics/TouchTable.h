#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The body pairs that touched in the contact scans, by pair key, each stamped with the last
// scan that found it. Open addressing: a busy scan looks each pair up once, where a sorted list
// of keys would sort and binary-search all of them every step.
class TouchTable {
 public:
  enum class Seen { New, Before, AgainThisScan };

  // Starts a scan of at most `mostPairs` pairs: what the last one marked is what touched
  // before.
  void BeginScan(size_t mostPairs);
  // Marks a pair touching in this scan, and says whether it touched in the last one (Before),
  // not (New), or was already marked in this one.
  Seen Mark(uint64_t key);
  // True, once, for a pair that touched in the last scan and is not marked in this one.
  bool TakeEnded(uint64_t key);
  // A pair that ends without being reported (one of its bodies left the world).
  void Forget(uint64_t key);

 private:
  struct Entry {
    uint64_t key = 0;  // 0: empty; pair keys are never 0
    uint32_t stamp = 0;
  };
  Entry* Find(uint64_t key);
  // Keeps the pairs of the last two scans in a table sized for them.
  void Rehash();

  std::vector<Entry> entries_;
  std::vector<Entry> spare_;
  size_t used_ = 0;
  size_t least_ = 0;   // the most pairs a scan was said to hold
  uint32_t scan_ = 2;  // stamps below 2 mark nothing current
};

}  // namespace engine
