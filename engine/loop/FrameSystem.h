#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

// The phases of a frame, in the order they run (see Application::RunFrame).
enum class FramePhase : std::uint8_t { FixedStep, Input, Update, LateUpdate, Render, EndOfFrame };

// An engine service that runs at fixed points of the frame (physics, input, tweens, render).
// Each system names the phases it runs in and its order key within them, so the frame's order
// reads from the systems themselves and never from who joined the Application first.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  // FixedStep, after FixedUpdate: sync transforms, step, sync back, deliver contacts.
  virtual void FixedStep(float /*dt*/) {}
  // Input: routes pointer input, before Start and Update.
  virtual void ProcessInput() {}
  // Update: after Update and the frame's routines.
  virtual void AfterUpdate() {}
  // LateUpdate: after LateUpdate.
  virtual void AfterLateUpdate() {}
  // Render: when a frame is to be drawn.
  virtual void Render() {}
  // EndOfFrame: after the end-of-frame routines and deferred destruction.
  virtual void EndFrame() {}

  bool RunsIn(FramePhase phase) const { return (phases_ & Bit(phase)) != 0; }
  int order() const { return order_; }

 protected:
  // `phases`: the phases whose hooks this system has. `order`: its place within each of them,
  // lower first; systems of one kind share a key and run in the order they joined.
  FrameSystem(std::initializer_list<FramePhase> phases, int order) : order_(order) {
    for (FramePhase p : phases) phases_ |= Bit(p);
  }
  FrameSystem(const FrameSystem&) = default;
  FrameSystem& operator=(const FrameSystem&) = default;

 private:
  static unsigned Bit(FramePhase phase) { return 1u << static_cast<unsigned>(phase); }

  unsigned phases_ = 0;
  int order_ = 0;
};

}  // namespace engine
