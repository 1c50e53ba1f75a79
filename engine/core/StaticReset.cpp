#include "engine/core/StaticReset.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct Registry {
  std::mutex mutex;
  std::vector<StaticReset::Entry*> entries;
};

// Built by the first entry to join, so it outlives every static entry; never before one needs it,
// whatever order the files' statics start in.
Registry& Entries() {
  static Registry registry;
  return registry;
}

}  // namespace

StaticReset::Entry::Entry(Phase phase, std::function<void()> action)
    : phase_(phase), action_(std::move(action)) {
  Registry& r = Entries();
  std::lock_guard lock(r.mutex);
  r.entries.push_back(this);
}

StaticReset::Entry::~Entry() {
  Registry& r = Entries();
  std::lock_guard lock(r.mutex);
  std::erase(r.entries, this);
}

void StaticReset::RunAll() {
  std::vector<Entry*> entries;
  {
    Registry& r = Entries();
    std::lock_guard lock(r.mutex);
    entries = r.entries;
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry* a, const Entry* b) { return a->phase_ < b->phase_; });
  for (Entry* e : entries) e->action_();
}

int StaticReset::Count() {
  Registry& r = Entries();
  std::lock_guard lock(r.mutex);
  return static_cast<int>(r.entries.size());
}

}  // namespace engine
