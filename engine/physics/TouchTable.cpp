#include "engine/physics/TouchTable.h"

namespace engine {

namespace {
size_t Hash(uint64_t key, size_t mask) {
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}
}  // namespace

void TouchTable::BeginScan(size_t mostPairs) {
  ++scan_;
  // Room for every pair the scan could find, so the table grows with the world's overlaps
  // rather than with each new high of touching pairs during play.
  if (mostPairs > least_) least_ = mostPairs;
  if (used_ * 2 > entries_.size() || entries_.size() < least_ * 2) Rehash();
}

TouchTable::Entry* TouchTable::Find(uint64_t key) {
  if (entries_.empty()) return nullptr;
  size_t mask = entries_.size() - 1;
  for (size_t i = Hash(key, mask);; i = (i + 1) & mask) {
    Entry& e = entries_[i];
    if (e.key == key || e.key == 0) return &e;
  }
}

TouchTable::Seen TouchTable::Mark(uint64_t key) {
  if ((used_ + 1) * 4 > entries_.size() * 3) Rehash();
  Entry* e = Find(key);
  if (e->key == 0) {
    e->key = key;
    ++used_;
  }
  uint32_t was = e->stamp;
  e->stamp = scan_;
  if (was == scan_) return Seen::AgainThisScan;
  return was == scan_ - 1 ? Seen::Before : Seen::New;
}

bool TouchTable::TakeEnded(uint64_t key) {
  Entry* e = Find(key);
  if (e == nullptr || e->key == 0 || e->stamp != scan_ - 1) return false;
  e->stamp = 0;
  return true;
}

void TouchTable::Forget(uint64_t key) {
  Entry* e = Find(key);
  if (e != nullptr && e->key != 0) e->stamp = 0;
}

void TouchTable::Rehash() {
  // The old table is kept for the next rehash, so a steady game allocates nothing.
  spare_.swap(entries_);
  const std::vector<Entry>& old = spare_;
  size_t live = 0;
  for (const Entry& e : old)
    if (e.key != 0 && e.stamp + 1 >= scan_) ++live;
  // Sized by the pairs still current, not by the stale ones that filled the old table.
  size_t size = 64;
  while (size < (live + 1) * 4 || size < least_ * 2) size *= 2;
  entries_.assign(size, Entry{});
  used_ = 0;
  for (const Entry& e : old) {
    if (e.key == 0 || e.stamp + 1 < scan_) continue;
    *Find(e.key) = e;
    ++used_;
  }
  // Both tables at the size in use: rehashing at this size again allocates nothing.
  if (spare_.capacity() < size) {
    spare_.clear();
    spare_.reserve(size);
  }
}

}  // namespace engine
