#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/desktop/FramePacer.h"

struct SDL_Window;

namespace engine {

enum class PointerPhase { Down, Move, Up };

struct WindowOptions {
  std::string title = "Quillmoor";
  int width = 540;  // window points; portrait
  int height = 960;
  // No visible window: SDL's offscreen driver renders through EGL, with or without a display.
  bool offscreen = false;
  bool resizable = true;
  bool vsync = true;
  // The game pauses while the window has no focus, is minimised, or the app is in the
  // background. Off for offscreen runs, which stand for tests and tools.
  bool pauseWhenInactive = true;
};

// The SDL2 window and its GL context: OpenGL ES 3.0 where available, GL 3.3 core otherwise.
// Keeps Screen at the drawable size, turns the close button into Application::Quit, and
// reports the primary pointer (the mouse, or the first finger) in screen pixels with the
// origin at the bottom-left.
class Window {
 public:
  // Null, with the reason in `error`, when no window or context can be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every pending event; call once per frame before the frame runs.
  void PumpEvents();
  // While the game is paused, waits a little for an event, so a hidden window does not spin.
  void WaitWhilePaused();

  // Whether losing focus, minimising or going to the background pauses the Application. A
  // pause the window did not make is never the window's to lift.
  void SetPauseWhenInactive(bool on);
  // Shows the drawn frame, then paces the loop: at most one frame ahead of the GPU, and at
  // most the display's refresh rate when the swap does not wait for it.
  void Present();
  // Ends a frame that is never shown (offscreen runs): only the wait for the GPU.
  void EndUnshownFrame();
  // The rate Present holds the loop to; 0 when the swap itself waits for the display.
  double pacedRefreshHz() const { return pacer_ ? pacer_->refreshHz() : 0.0; }

  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  bool isGLES() const { return gles_; }
  // The GL version and renderer strings, for the log.
  const std::string& glDescription() const { return glDescription_; }

  // The pointer as the input layer will take it; until one is plugged in, nothing listens.
  std::function<void(PointerPhase phase, float x, float y)> onPointer;

 private:
  Window() = default;
  void UpdateSize();
  void Emit(PointerPhase phase, float xPoints, float yPoints);
  void UpdatePause();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  int windowWidth_ = 0, windowHeight_ = 0;
  bool gles_ = false;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  bool pauseWhenInactive_ = true;
  bool unfocused_ = false, minimized_ = false, background_ = false;
  bool pausedByWindow_ = false;
  long long fingerId_ = 0;
  std::string glDescription_;
  std::unique_ptr<FramePacer> pacer_;
  std::unique_ptr<FramePacer> unshownPacer_;
};

}  // namespace engine
