#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

namespace engine {

// A first-in, first-out queue that one thread may fill while another empties it. The lock is
// held only for a single push or pop, never while the caller acts on a value.
template <class T>
class LockedQueue {
 public:
  void Push(T value) {
    std::lock_guard<std::mutex> lock(mutex_);
    items_.push_back(std::move(value));
  }

  // The oldest value, removed; none when the queue is empty.
  std::optional<T> TryPop() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (items_.empty()) return std::nullopt;
    T value = std::move(items_.front());
    items_.pop_front();
    return value;
  }

  size_t Size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return items_.size();
  }

  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    items_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::deque<T> items_;
};

}  // namespace engine
