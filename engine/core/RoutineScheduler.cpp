#include "engine/core/RoutineScheduler.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine failed: ") + e.what());
  } catch (...) {
    Log::Error("routine failed with an unknown exception");
  }
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.task) p.task->leaf = p.continuation;
    return p.continuation;
  }
  if (p.task) p.task->done = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
  RoutineTask* task = parent.promise().task;
  child.promise().task = task;
  child.promise().continuation = parent;
  if (task) {
    task->leaf = child;
    task->kind = WaitKind::None;
  }
  return child;
}

void Wait::await_suspend(Routine::Handle h) noexcept {
  RoutineTask* task = h.promise().task;
  if (task == nullptr) {
    Log::Error("a routine was awaited outside the scheduler");
    return;
  }
  World::Get().routines().Suspend(task, h, kind, seconds, std::move(predicate));
}

bool RoutineHandle::IsRunning() const {
  auto t = task_.lock();
  return t && !t->done && !t->stopped && !t->freed;
}

bool RoutineHandle::Awaiter::await_ready() noexcept {
  auto t = target.lock();
  return !t || t->done || t->stopped || t->freed;
}

bool RoutineHandle::Awaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineTask* self = h.promise().task;
  auto t = target.lock();
  if (self == nullptr || t.get() == self) {
    Log::Error("a routine cannot await itself; it goes on");
    return false;  // resume at once
  }
  std::weak_ptr<RoutineTask> weak = t;
  World::Get().routines().Suspend(self, h, WaitKind::Until, 0.0f, [weak] {
    auto other = weak.lock();
    return !other || other->done || other->stopped || other->freed;
  });
  return true;
}

RoutineScheduler::~RoutineScheduler() {
  StopAll();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  auto task = std::make_shared<RoutineTask>();
  task->top = routine.release();
  task->top.promise().task = task.get();
  task->leaf = task->top;
  task->owner = owner;
  if (owner) ++owner->routineCount_;
  tasks_.push_back(task);
  Resume(task);
  return RoutineHandle(task);
}

void RoutineScheduler::Suspend(RoutineTask* task, std::coroutine_handle<> leaf, WaitKind kind,
                               float seconds, std::function<bool()> predicate) {
  task->leaf = leaf;
  task->kind = kind;
  task->frame = Time::frameCount;
  task->tick = tick_;
  task->resumeAt = Time::time + seconds;
  task->predicate = std::move(predicate);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineTask>& task) {
  if (task->freed || task->stopped || task->done) return;
  task->running = true;
  task->kind = WaitKind::None;
  task->leaf.resume();
  task->running = false;
  if (task->done || task->stopped) Free(*task);
}

void RoutineScheduler::Free(RoutineTask& task) {
  if (task.freed) return;
  if (task.running) {
    // Destroyed once it suspends; a stopped routine never resumes.
    task.stopped = true;
    return;
  }
  task.freed = true;
  if (task.owner) --task.owner->routineCount_;
  task.owner = nullptr;
  task.predicate = nullptr;
  // Destroying the top frame destroys the frames of the routines it awaits, with their locals.
  if (task.top) task.top.destroy();
  task.top = nullptr;
  task.leaf = nullptr;
  needsSweep_ = true;
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineTask>& task) {
  if (!task || task->freed) return;
  task->stopped = true;
  Free(*task);
}

void RoutineScheduler::StopAllOwnedBy(Component* owner) {
  if (owner == nullptr || owner->routineCount_ == 0) return;
  for (size_t i = 0; i < tasks_.size(); ++i) {
    auto task = tasks_[i];
    if (task->owner == owner) Stop(task);
  }
}

void RoutineScheduler::StopAll() {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    auto task = tasks_[i];
    task->stopped = true;
    task->running = false;
    Free(*task);
  }
  tasks_.clear();
  needsSweep_ = false;
}

size_t RoutineScheduler::count() const {
  size_t n = 0;
  for (const auto& t : tasks_)
    if (!t->freed) ++n;
  return n;
}

template <class Ready>
void RoutineScheduler::ResumeWhere(Ready ready) {
  // Routines started while we go are appended and wait for a later point.
  size_t n = tasks_.size();
  for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
    RoutineTask* t = tasks_[i].get();
    if (t->freed || t->running || t->kind == WaitKind::None) continue;
    if (!ready(*t)) continue;
    auto keep = tasks_[i];
    Resume(keep);
  }
  Sweep();
}

void RoutineScheduler::ResumeAfterFixedStep() {
  uint64_t tick = ++tick_;
  ResumeWhere(
      [tick](const RoutineTask& t) { return t.kind == WaitKind::NextFixedStep && t.tick < tick; });
}

void RoutineScheduler::ResumeFrame() {
  ++tick_;
  const int64_t frame = Time::frameCount;
  const double now = Time::time;
  ResumeWhere([frame, now](RoutineTask& t) {
    if (t.frame >= frame) return false;
    switch (t.kind) {
      case WaitKind::NextFrame:
        return true;
      case WaitKind::Seconds:
        return now >= t.resumeAt;
      case WaitKind::Until:
        return !t.predicate || t.predicate();
      case WaitKind::While:
        return !t.predicate || !t.predicate();
      default:
        return false;
    }
  });
}

void RoutineScheduler::ResumeEndOfFrame() {
  uint64_t tick = ++tick_;
  ResumeWhere(
      [tick](const RoutineTask& t) { return t.kind == WaitKind::EndOfFrame && t.tick < tick; });
}

void RoutineScheduler::Sweep() {
  if (!needsSweep_) return;
  needsSweep_ = false;
  size_t w = 0;
  for (size_t r = 0; r < tasks_.size(); ++r) {
    if (!tasks_[r]->freed) {
      if (w != r) tasks_[w] = std::move(tasks_[r]);
      ++w;
    }
  }
  tasks_.resize(w);
}

}  // namespace engine
