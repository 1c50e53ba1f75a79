#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

// The scheduler's record of one started routine.
struct RoutineTask {
  Routine::Handle top;
  std::coroutine_handle<> leaf;  // the innermost awaited routine, the one to resume
  Component* owner = nullptr;
  WaitKind kind = WaitKind::None;
  double resumeAt = 0.0;
  int64_t frame = 0;
  uint64_t tick = 0;
  std::function<bool()> predicate;
  bool running = false;
  bool stopped = false;
  bool done = false;
  bool freed = false;
};

// Runs routines at their points in the frame.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const std::shared_ptr<RoutineTask>& task);
  void StopAllOwnedBy(Component* owner);
  void StopAll();

  void ResumeAfterFixedStep();
  void ResumeFrame();
  void ResumeEndOfFrame();

  size_t count() const;

  // Called by the awaitables when a routine suspends.
  void Suspend(RoutineTask* task, std::coroutine_handle<> leaf, WaitKind kind, float seconds,
               std::function<bool()> predicate);

 private:
  void Resume(const std::shared_ptr<RoutineTask>& task);
  void Free(RoutineTask& task);
  void Sweep();
  template <class Ready>
  void ResumeWhere(Ready ready);

  std::vector<std::shared_ptr<RoutineTask>> tasks_;
  uint64_t tick_ = 0;
  bool needsSweep_ = false;
};

}  // namespace engine
