#include "app/web/WebRun.h"

#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/platform/desktop/MixerAudio.h"
#include "engine/platform/desktop/Window.h"
#include "engine/platform/web/BrowserSafeArea.h"
#include "engine/platform/web/PageVisibility.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPainter.h"

// The page reads the status from here (tests wait for it) as well as from the console line,
// once the stored data is written, so that whoever waits for it may close the page at once.
// Script, kept as written:
// clang-format off
EM_JS(void, quillmoor_report_exit, (int status), {
  var report = function() {
    console.log("quillmoor: exit status " + status);
    if (typeof Module.onQuillmoorExit == "function") Module.onQuillmoorExit(status);
  };
  if (typeof Module.quillmoorSync == "function")
    Module.quillmoorSync(report);
  else
    report();
});
// clang-format on

// Milliseconds from the page's navigation to the first frame shown, for the load-time check.
EM_JS(void, quillmoor_report_first_frame, (), {
  var ms = Math.round(performance.now());
  console.log("quillmoor: first frame at " + ms + " ms");
  Module.quillmoorFirstFrameMs = ms;
});

// Each save the store commits is written through to the browser's storage at once, so a tab
// closed right after it keeps it.
EM_JS(void, quillmoor_sync_saved, (), {
  if (typeof Module.quillmoorSync == "function") Module.quillmoorSync();
});

EM_JS(int, quillmoor_viewport_width, (), { return Math.round(window.innerWidth); });
EM_JS(int, quillmoor_viewport_height, (), { return Math.round(window.innerHeight); });

namespace {

using Clock = std::chrono::steady_clock;

// A headless frame costs little; each browser callback runs frames for about this long so the
// page stays responsive while the bot plays.
constexpr auto kHeadlessSlice = std::chrono::milliseconds(12);

struct State {
  CommandLine cl;
  std::unique_ptr<GameSession> session;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::RenderSystem> renderer;
  std::unique_ptr<engine::MixerAudio> audio;
  Clock::time_point last;
  int pageReturns = 0;
  bool firstFrameShown = false;
};

State* g_state = nullptr;

void End(int status) {
  emscripten_cancel_main_loop();
  State& s = *g_state;
  if (s.renderer) {
    if (engine::sdk::AdOverlay* overlay = s.session->adOverlay()) overlay->Detach();
    engine::Application::Get().RemoveSystem(s.renderer.get());
    engine::Application::Get().renderEnabled = false;
  }
  if (s.audio) engine::Audio::SetInstance(nullptr);
  int finished = s.session->Finish(status);
  quillmoor_report_exit(finished);
  std::fflush(stdout);
  std::fflush(stderr);
}

void HeadlessFrames() {
  State& s = *g_state;
  engine::Application& app = engine::Application::Get();
  const auto until = Clock::now() + kHeadlessSlice;
  while (Clock::now() < until) {
    if (app.quitRequested() || s.session->Done()) return End(0);
    s.session->BeforeFrame();
    app.RunFrame();
    s.session->AfterFrame(-1);
  }
}

void WindowFrame() {
  State& s = *g_state;
  engine::Application& app = engine::Application::Get();
  s.window->PumpEvents();
  engine::platform::BrowserSafeArea::Follow();
  engine::Audio::Instance().SetPaused(app.paused());
  engine::Canvas::RefreshAll();
  if (app.quitRequested() || s.session->Done()) return End(0);
  auto now = Clock::now();
  // The time the page spent hidden is not the game's.
  if (engine::platform::PageVisibility::returns() != s.pageReturns) {
    s.pageReturns = engine::platform::PageVisibility::returns();
    s.last = now;
  }
  float real = std::chrono::duration<float>(now - s.last).count();
  s.last = now;
  s.session->BeforeFrame();
  app.RunFrame(real);
  s.session->AfterFrame(s.renderer->lastFrameStats().drawCalls);
  const bool shown = s.session->Showing();
  if (!(shown || s.session->StartSceneShowing())) {
    s.window->EndUnshownFrame();
    return;
  }
  s.window->Present();
  if (!s.firstFrameShown) {
    s.firstFrameShown = true;
    quillmoor_report_first_frame();
  }
  if (shown)
    s.session->Presented(std::chrono::duration<double>(Clock::now().time_since_epoch()).count());
}

bool OpenGraphics(State& s, std::string& error) {
  engine::WindowOptions options;
  // The canvas fills the page; the window's size is the page's in CSS pixels and SDL scales
  // the drawing buffer by the device pixel ratio.
  options.width = quillmoor_viewport_width();
  options.height = quillmoor_viewport_height();
  // The page's visibility pauses the game; the canvas's focus does not.
  options.pauseWhenInactive = false;
  s.window = engine::Window::Open(options, error);
  if (!s.window) return false;
  engine::Log::Info("graphics: " + s.window->glDescription());
  s.renderer = engine::RenderSystem::Create(error);
  if (!s.renderer) return false;
  engine::CanvasPainter::Install(*s.renderer);
  s.window->onPointer = [](engine::PointerPhase phase, float x, float y) {
    static bool down = false;
    if (phase == engine::PointerPhase::Down) down = true;
    if (phase == engine::PointerPhase::Up) down = false;
    engine::Input::FeedPointer(down, x, y);
  };
  std::string audioError;
  s.audio = engine::MixerAudio::Open(audioError);
  if (s.audio)
    engine::Audio::SetInstance(s.audio.get());
  else
    engine::Log::Warning("no sound: " + audioError);
  engine::Application& app = engine::Application::Get();
  app.AddSystem(s.renderer.get());
  app.renderEnabled = true;
  if (engine::sdk::AdOverlay* overlay = s.session->adOverlay()) overlay->AttachTo(*s.renderer);
  engine::platform::PageVisibility::PauseWhileHidden();
  return true;
}

}  // namespace

int WebRun::Start(const CommandLine& cl) {
  g_state = new State();  // lives as long as the page: the browser keeps calling into it
  State& s = *g_state;
  s.cl = cl;
  s.session = std::make_unique<GameSession>(s.cl);
  engine::KeyValueStore::Saved.Join(g_state, [] { quillmoor_sync_saved(); });
  std::string error;
  if (!s.session->Start(error)) {
    std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
    quillmoor_report_exit(1);
    return 1;
  }
  // The loop is set before the window opens, so that the window's swap interval can follow
  // the browser's frames (a swap that waits: no pacing of our own).
  emscripten_set_main_loop(s.cl.headless ? HeadlessFrames : WindowFrame, 0, 0);
  if (!s.cl.headless && !OpenGraphics(s, error)) {
    std::fprintf(stderr, "quillmoor: cannot open the game's canvas: %s\n", error.c_str());
    emscripten_cancel_main_loop();
    quillmoor_report_exit(1);
    return 1;
  }
  s.last = Clock::now();
  return -1;
}
