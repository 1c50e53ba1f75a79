#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

// A multicast list of listeners.
//
// A raise calls the listeners registered when it began, synchronously and in join order;
// joins and leaves during a raise take effect from the next raise; nested raises run to their
// end. Leave removes the most recent registration of the same listener and ignores unknown
// ones. A listener is a member function of an owner (Join<&C::M>(owner)) or a callable under
// an explicit key. A listener whose owner object is destroyed is skipped and dropped.
// A raise takes its arguments by value: every listener hears the value the raise began with,
// even when an earlier listener writes the variable it was raised from.
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(const Args&...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { Release(list_); }

  template <auto Method, class C>
  void Join(C* owner) {
    if (owner == nullptr) {
      Log::Warning("an event listener without an owner is ignored");
      return;
    }
    Entry e;
    e.target = owner;
    e.thunk = &MemberThunk<Method, C>;
    if constexpr (std::is_base_of_v<Object, C>)
      e.life = static_cast<const Object*>(owner)->handle();
    Mutable().push_back(std::move(e));
  }

  template <auto Method, class C>
  void Leave(C* owner) {
    RemoveLast(owner, &MemberThunk<Method, C>);
  }

  // A callable under a key of the caller's choosing (often `this`). With an owner object the
  // listener is dropped once that object is destroyed.
  void Join(const void* key, Callback callback, const Object* owner = nullptr) {
    if (!callback) {
      Log::Warning("a null event listener is ignored");
      return;
    }
    Entry e;
    e.target = const_cast<void*>(key);
    e.thunk = &CallbackThunk;
    e.callback = std::move(callback);
    if (owner) e.life = owner->handle();
    Mutable().push_back(std::move(e));
  }

  void Leave(const void* key) { RemoveLast(const_cast<void*>(key), &CallbackThunk); }

  void Raise(Args... args) {
    List* list = list_;
    if (list == nullptr || list->entries.empty()) return;
    ++list->refs;
    bool sawDead = false;
    for (const Entry& e : list->entries) {
      if (e.life && e.life->object == nullptr) {
        sawDead = true;
        continue;
      }
      e.thunk(e, args...);
    }
    bool stillCurrent = list == list_;
    Release(list);
    if (sawDead && stillCurrent) DropDead();
  }

  void Invoke(Args... args) { Raise(std::move(args)...); }

  // Registered listeners whose owners still live.
  int Count() const {
    if (!list_) return 0;
    int n = 0;
    for (const Entry& e : list_->entries)
      if (!e.life || e.life->object != nullptr) ++n;
    return n;
  }

  void Clear() {
    Release(list_);
    list_ = nullptr;
  }

 private:
  struct Entry {
    void* target = nullptr;
    void (*thunk)(const Entry&, const Args&...) = nullptr;
    Callback callback;
    std::shared_ptr<ObjectHandle> life;
  };
  // Shared between the event and the raises under way; copied on write while shared.
  struct List {
    int refs = 1;
    std::vector<Entry> entries;
  };

  template <auto Method, class C>
  static void MemberThunk(const Entry& e, const Args&... args) {
    (static_cast<C*>(e.target)->*Method)(args...);
  }
  static void CallbackThunk(const Entry& e, const Args&... args) { e.callback(args...); }

  static void Release(List* list) {
    if (list && --list->refs == 0) delete list;
  }

  std::vector<Entry>& Mutable() {
    if (list_ == nullptr) {
      list_ = new List();
    } else if (list_->refs > 1) {
      List* copy = new List();
      copy->entries = list_->entries;
      Release(list_);
      list_ = copy;
    }
    return list_->entries;
  }

  void RemoveLast(void* target, void (*thunk)(const Entry&, const Args&...)) {
    if (list_ == nullptr) return;
    auto& entries = list_->entries;
    for (size_t i = entries.size(); i-- > 0;) {
      if (entries[i].target == target && entries[i].thunk == thunk) {
        Mutable().erase(Mutable().begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  void DropDead() {
    auto& entries = Mutable();
    std::erase_if(entries, [](const Entry& e) { return e.life && e.life->object == nullptr; });
  }

  List* list_ = nullptr;
};

}  // namespace engine
