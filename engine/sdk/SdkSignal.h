#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine::sdk {

// A notification of a platform SDK, which may be raised from any thread. Listeners run on the
// raising thread, in join order, with the list locked: once Leave returns, the listener is not
// running and will not run again. A listener must not join or leave from inside a raise.
template <class... Args>
class SdkSignal {
 public:
  using Listener = std::function<void(const Args&...)>;

  void Join(const void* key, Listener listener) {
    if (!listener) return;
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_.emplace_back(key, std::move(listener));
  }

  // Removes the most recent registration under `key`; unknown keys are ignored.
  void Leave(const void* key) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = listeners_.size(); i-- > 0;) {
      if (listeners_[i].first == key) {
        listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  void Raise(const Args&... args) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : listeners_) entry.second(args...);
  }

  int Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(listeners_.size());
  }

  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<const void*, Listener>> listeners_;
};

}  // namespace engine::sdk
