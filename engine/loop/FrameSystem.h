#pragma once

namespace engine {

// An engine service that runs at fixed points of the frame (physics, input, tweens, render).
// Systems run in the order they were added to the Application.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  // After FixedUpdate: sync transforms, step, sync back, deliver contacts.
  virtual void FixedStep(float /*dt*/) {}
  // Routes pointer input, before Start and Update.
  virtual void ProcessInput() {}
  // After Update and the frame's routines.
  virtual void AfterUpdate() {}
  // After LateUpdate, when a frame is to be drawn.
  virtual void Render() {}
  // After the end-of-frame routines and deferred destruction.
  virtual void EndFrame() {}
};

}  // namespace engine
