#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// A dictionary from texts that enumerates in the order its entries were added (content order).
template <class V>
class OrderedDictionary {
 public:
  using Entry = std::pair<std::string, V>;

  // The value of the first entry whose key equals `key` (ordinal comparison), or null.
  const V* Find(const std::string& key) const {
    for (const Entry& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  V* Find(const std::string& key) {
    for (Entry& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  bool Contains(const std::string& key) const { return Find(key) != nullptr; }
  // Replaces the value of an existing key in place; a new key goes to the end.
  void Set(std::string key, V value) {
    if (V* existing = Find(key)) {
      *existing = std::move(value);
    } else {
      entries_.emplace_back(std::move(key), std::move(value));
    }
  }
  bool Remove(const std::string& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->first != key) continue;
      entries_.erase(it);
      return true;
    }
    return false;
  }
  void Clear() { entries_.clear(); }
  // Takes the entries as they are; the loader fills them in place so their addresses hold.
  void Assign(std::vector<Entry> entries) { entries_ = std::move(entries); }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
