#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

// The primary pointer: the mouse, or the first finger that touches the screen.
//
// Positions are screen pixels with the origin at the bottom-left corner and y growing upwards
// (the window flips its y). Samples fed at any time are gathered and become the next frame's
// input: the Application calls BeginFrame before the EventSystem routes them, so a press fed
// (or injected) during frame N is seen by everyone in frame N + 1.
class Input {
 public:
  enum class Phase { Down, Move, Up };
  struct PointerEvent {
    Phase phase;
    Vector2 position;
  };

  // The window's entry point: the button state and position of every mouse event.
  static void FeedPointer(bool down, float x, float y);
  // A touch event. Only the first finger down while none is held drives the pointer; the
  // window must not also feed the mouse events it synthesises from touches.
  static void FeedTouch(int64_t fingerId, bool down, float x, float y);

  // Tests and bots drive the pointer through the same path as the window.
  static void InjectPress(Vector2 position) { FeedPointer(true, position.x, position.y); }
  static void InjectMove(Vector2 position) { FeedPointer(fedDown_, position.x, position.y); }
  static void InjectRelease(Vector2 position) { FeedPointer(false, position.x, position.y); }
  static void InjectRelease() { InjectRelease(fedPosition_); }

  // Something drawn over the game that takes the pointer while it is up (an ad overlay).
  class Capture {
   public:
    virtual ~Capture() = default;
    virtual bool Capturing() const = 0;
    virtual void Take(const PointerEvent& event) = 0;
  };
  // While `capture` is capturing, the pointer's samples go to it and the game sees none, except
  // the rest of a press the game already holds. Not owned; null removes it.
  static void SetCapture(Capture* capture) { capture_ = capture; }

  // Makes the samples gathered since the last call this frame's input.
  static void BeginFrame();

  // Pressed during this frame.
  static bool GetPointerDown() { return pressed_; }
  // Held after this frame's samples.
  static bool GetPointer() { return held_; }
  // Released during this frame.
  static bool GetPointerUp() { return released_; }
  static Vector2 pointerPosition() { return position_; }
  // This frame's samples in the order they came.
  static const std::vector<PointerEvent>& frameEvents() { return frame_; }

  static void Reset();

 private:
  static inline Capture* capture_ = nullptr;
  static inline std::vector<PointerEvent> pending_;
  static inline std::vector<PointerEvent> frame_;
  static inline bool fedDown_ = false;
  static inline Vector2 fedPosition_;
  static inline std::optional<int64_t> primaryFinger_;
  static inline bool held_ = false;
  static inline bool pressed_ = false;
  static inline bool released_ = false;
  static inline Vector2 position_;
};

}  // namespace engine
