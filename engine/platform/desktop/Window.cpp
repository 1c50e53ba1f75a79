/*
 * Opens an SDL window with a GL context, feeds its events to the engine and paces the frames it
 * shows. Open tries an ES context, then a desktop core one, and only then measures sizes and
 * builds the pacers, which depend on the context and swap interval. PumpEvents is the source of
 * later changes: size events refresh the stored sizes and Screen, activity events set flags that
 * UpdatePause folds into one pause state, and pointer events go through Emit, which relies on the
 * last stored sizes.
 */
#include "engine/platform/desktop/Window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/loop/Application.h"

namespace engine {

namespace {

// Makes one attempt at a window with its context. SDL reads the GL attributes while creating them,
// so they are set first. On failure the window is destroyed and nulled, which lets the caller try
// again with the other profile.
bool TryContext(const WindowOptions& o, bool es, SDL_Window*& window, SDL_GLContext& context) {
  // Attributes outlive an attempt, so the second one must not inherit values from the first.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // Colour alone: the renderer draws into depth and stencil buffers of its own (see
  // MultisampleTarget) and copies the frame here.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // With high DPI allowed, the drawable can have more pixels than the window has points, which is
  // why both sizes are tracked.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.offscreen) flags |= SDL_WINDOW_HIDDEN;
  window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            o.width, o.height, flags);
  if (!window) return false;
  context = SDL_GL_CreateContext(window);
  if (!context) {
    SDL_DestroyWindow(window);
    window = nullptr;
    return false;
  }
  return true;
}

// The rate to hold the loop to when the swap does not wait: the display's, 60 Hz if unknown.
double RefreshRateWithoutVsync(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string name = driver ? driver : "";
  // These drivers accept a swap interval but never wait for a display.
  bool swapWaits = SDL_GL_GetSwapInterval() != 0 && name != "offscreen" && name != "dummy";
  // Zero tells the pacer that the swap already waits for the display.
  if (swapWaits) return 0.0;
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window);
  // SDL reports a refresh rate of 0 when it does not know it, so that case also falls through to
  // 60.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60.0;
}

}  // namespace

// The driver hints come before SDL_InitSubSystem because the video driver is chosen there.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  // Signals are ours (QuitSignal); SDL would turn them into a quit event only while it pumps.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Override priority makes the offscreen driver win even over one named in the environment. The
  // reset in the other branch undoes the hint left by an earlier offscreen Open.
  if (options.offscreen)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  SDL_GLContext context = nullptr;
  std::string esError;
  if (TryContext(options, true, w->window_, context)) {
    w->gles_ = true;
  } else {
    // Kept now because the second attempt can overwrite SDL's error, and the final message reports
    // both reasons.
    esError = SDL_GetError();
    if (!TryContext(options, false, w->window_, context)) {
      error = "no OpenGL ES 3.0 (" + esError + ") nor GL 3.3 core context (" + SDL_GetError() + ")";
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return nullptr;
    }
  }
  w->context_ = context;
  SDL_GL_MakeCurrent(w->window_, context);
  // A refused vsync is not fatal: the pacer made below reads the interval actually in force and
  // takes over the timing if it is 0.
  if (options.vsync && !options.offscreen && SDL_GL_SetSwapInterval(1) != 0)
    Log::Info(std::string("no vsync: ") + SDL_GetError());
  if (!options.vsync || options.offscreen) SDL_GL_SetSwapInterval(0);

  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  w->glDescription_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
  w->UpdateSize();
  // Must follow the swap interval calls, since the rate is worked out from the interval they
  // leave.
  w->pacer_ = std::make_unique<FramePacer>(RefreshRateWithoutVsync(w->window_));
  w->unshownPacer_ = std::make_unique<FramePacer>();
  w->pauseWhenInactive_ = options.pauseWhenInactive && !options.offscreen;
  return w;
}

// Tears down in reverse order of creation, with the context deleted before its window.
Window::~Window() {
  // The pacers' fences belong to the context.
  pacer_.reset();
  unshownPacer_.reset();
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::UpdateSize() {
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  // Pixels per point, from the width alone: 1080 pixels over 540 points gives 2. A zero width
  // gives 1 instead of a division by zero.
  float ppp = windowWidth_ > 0
                  ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_)
                  : 1.0f;
  Screen::SetSize(drawableWidth_, drawableHeight_, ppp);
}

// Turns window points, with y going down, into drawable pixels with y going up. With a 540x960
// window and a 1080x1920 drawable, point (100, 200) becomes x = 200 and y = 1920 - 400 = 1520.
void Window::Emit(PointerPhase phase, float xPoints, float yPoints) {
  if (!onPointer) return;
  float sx = windowWidth_ > 0
                 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_)
                 : 1.0f;
  float sy = windowHeight_ > 0
                 ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_)
                 : 1.0f;
  onPointer(phase, xPoints * sx, static_cast<float>(drawableHeight_) - yPoints * sy);
}

// The activity flags are kept up to date even while this is off, so turning it on in an unfocused
// window pauses at once.
void Window::SetPauseWhenInactive(bool on) {
  pauseWhenInactive_ = on;
  UpdatePause();
}

void Window::UpdatePause() {
  // One reason is enough to pause, and all three must clear before the window counts as active
  // again.
  const bool pause = pauseWhenInactive_ && (unfocused_ || minimized_ || background_);
  // The window lifts only its own pause: another source (a page hidden in a browser) may hold
  // the game while the window's own events say it is active.
  if (!pause && !pausedByWindow_) return;
  pausedByWindow_ = pause;
  // Logs only a real change; minimising can raise both a focus and a minimise event, and the
  // second changes nothing.
  if (pause != Application::Get().paused())
    Log::Info(pause ? "paused: window inactive" : "resumed");
  Application::Get().SetPaused(pause);
}

void Window::WaitWhilePaused() {
  // The null event pointer leaves the event in the queue for PumpEvents. The 100 ms limit keeps
  // the loop turning even when no event comes.
  if (Application::Get().paused()) SDL_WaitEventTimeout(nullptr, 100);
}

void Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // Only requests the quit; the events still queued are handled as usual.
        Application::Quit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        background_ = true;
        UpdatePause();
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        background_ = false;
        UpdatePause();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          // One resize can send both events; UpdateSize just reads the sizes again, so the repeat
          // does no harm.
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            UpdateSize();
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            unfocused_ = true;
            UpdatePause();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            unfocused_ = false;
            UpdatePause();
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            minimized_ = true;
            UpdatePause();
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            minimized_ = false;
            UpdatePause();
            break;
          default:
            break;
        }
        break;
      // Touches also arrive as synthetic mouse events; those are skipped so a tap counts once.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        Emit(PointerPhase::Down, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        // A release whose press was not seen here is dropped, so the listener gets no mouse Up
        // without a Down.
        if (!mouseDown_) break;
        mouseDown_ = false;
        Emit(PointerPhase::Up, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // Sent with or without a button held, so a listener must not take a Move for a drag by
        // itself.
        Emit(PointerPhase::Move, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
      case SDL_FINGERDOWN:
        if (fingerDown_) break;  // only the first finger is the pointer
        fingerDown_ = true;
        fingerId_ = static_cast<long long>(e.tfinger.fingerId);
        // SDL gives finger positions as fractions of the window, while Emit wants points: 0.5
        // across a width of 540 is 270.
        Emit(PointerPhase::Down, e.tfinger.x * static_cast<float>(windowWidth_),
             e.tfinger.y * static_cast<float>(windowHeight_));
        break;
      case SDL_FINGERMOTION:
        if (!fingerDown_ || static_cast<long long>(e.tfinger.fingerId) != fingerId_) break;
        Emit(PointerPhase::Move, e.tfinger.x * static_cast<float>(windowWidth_),
             e.tfinger.y * static_cast<float>(windowHeight_));
        break;
      case SDL_FINGERUP:
        if (!fingerDown_ || static_cast<long long>(e.tfinger.fingerId) != fingerId_) break;
        // The next finger to touch becomes the pointer. One already resting on the screen does
        // not, because its FINGERDOWN was passed over.
        fingerDown_ = false;
        Emit(PointerPhase::Up, e.tfinger.x * static_cast<float>(windowWidth_),
             e.tfinger.y * static_cast<float>(windowHeight_));
        break;
      default:
        break;
    }
  }
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
  pacer_->EndFrame();
}

void Window::EndUnshownFrame() {
  // A pacer of its own, built without a refresh rate, so these frames are not held to the
  // display's.
  unshownPacer_->EndFrame();
}

}  // namespace engine
