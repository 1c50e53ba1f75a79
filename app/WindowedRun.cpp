#include "app/WindowedRun.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/platform/desktop/MixerAudio.h"
#include "engine/platform/desktop/QuitSignal.h"
#include "engine/platform/desktop/Window.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/render/gl/ScreenCapture.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPainter.h"

namespace {

struct Graphics {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::RenderSystem> renderer;
};

// Sound for a visible window only: offscreen runs stand for tests and tools and stay silent,
// and so does a machine without an audio device.
std::unique_ptr<engine::MixerAudio> OpenAudio() {
  std::string error;
  auto audio = engine::MixerAudio::Open(error);
  if (!audio) {
    engine::Log::Warning("no sound: " + error);
    return nullptr;
  }
  engine::Audio::SetInstance(audio.get());
  return audio;
}

bool OpenGraphics(const engine::WindowOptions& options, Graphics& g) {
  std::string error;
  g.window = engine::Window::Open(options, error);
  if (!g.window) {
    std::fprintf(stderr, "quillmoor: cannot open a window: %s\n", error.c_str());
    return false;
  }
  engine::Log::Info("graphics: " + g.window->glDescription());
  g.renderer = engine::RenderSystem::Create(error);
  if (!g.renderer) {
    std::fprintf(stderr, "quillmoor: renderer failed: %s\n", error.c_str());
    return false;
  }
  engine::CanvasPainter::Install(*g.renderer);
  // The window already flips y to the bottom-left origin the input layer expects.
  g.window->onPointer = [](engine::PointerPhase phase, float x, float y) {
    static bool down = false;
    if (phase == engine::PointerPhase::Down) down = true;
    if (phase == engine::PointerPhase::Up) down = false;
    engine::Input::FeedPointer(down, x, y);
  };
  return true;
}

bool WriteScreenshot(const std::string& path) {
  auto image = engine::ScreenCapture::ReadPixels();
  std::string error;
  if (!engine::ScreenCapture::WritePng(*image, path, error)) {
    std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int WindowedRun::Run(const CommandLine& cl, GameSession& session) {
  const bool offscreen = !cl.screenshot.empty();
  engine::WindowOptions options;
  options.offscreen = offscreen;
  options.width = cl.windowWidth;
  options.height = cl.windowHeight;
  Graphics g;
  if (!OpenGraphics(options, g)) return 1;

  std::unique_ptr<engine::MixerAudio> audio = offscreen ? nullptr : OpenAudio();

  engine::Application& app = engine::Application::Get();
  app.AddSystem(g.renderer.get());
  app.renderEnabled = true;
  if (engine::sdk::AdOverlay* overlay = session.adOverlay()) overlay->AttachTo(*g.renderer);
  // An offscreen run stands for a test or CI: one frame unless told otherwise.
  int frameLimit = cl.frames ? *cl.frames : (offscreen && !cl.seconds ? 1 : 0);

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  auto due = last;  // when the next frame may start, at the target rate
  int frames = 0;
  while (true) {
    engine::QuitSignal::Poll();
    g.window->WaitWhilePaused();
    g.window->PumpEvents();
    engine::Audio::Instance().SetPaused(app.paused());
    // Canvases follow a resized window before the frame routes input and draws.
    engine::Canvas::RefreshAll();
    if (app.quitRequested() || session.Done()) break;
    if (frameLimit > 0 && frames >= frameLimit) break;
    auto now = Clock::now();
    float real = std::chrono::duration<float>(now - last).count();
    last = now;
    // Offscreen frames are reproducible: the fixed virtual frame time, as headless.
    session.BeforeFrame();
    app.RunFrame(offscreen ? app.virtualFrameTime : real);
    session.AfterFrame(g.renderer->lastFrameStats().drawCalls);
    // Until the level stands, the window keeps what it showed (nothing, or the loading scene)
    // rather than a field popping in; offscreen, those frames do not count. The loading scene
    // itself shows at once: it may hold the privacy panel.
    const bool shown = session.Showing();
    if (shown) ++frames;
    // Frames not shown still wait for the GPU, so that none queue up behind them.
    if (offscreen || !(shown || session.StartSceneShowing()))
      g.window->EndUnshownFrame();
    else {
      g.window->Present();
      if (shown)
        session.Presented(std::chrono::duration<double>(Clock::now().time_since_epoch()).count());
    }
    // Held to the game's target rate when the display would let it run faster. The deadlines
    // keep one cadence, so waking late from one sleep does not delay every later frame; a
    // frame that ran over starts the cadence again rather than rushing to catch up.
    if (!offscreen && app.targetFrameRate > 0) {
      auto period = std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / app.targetFrameRate));
      due += period;
      auto after = Clock::now();
      if (due < after) due = after;
      std::this_thread::sleep_until(due);
    }
  }

  // The game sets its target rate as it starts.
  session.UseFrameClock(offscreen ? "virtual" : "real", app.targetFrameRate);
  int status = 0;
  if (offscreen && !WriteScreenshot(cl.screenshot)) status = 1;
  if (engine::sdk::AdOverlay* overlay = session.adOverlay()) overlay->Detach();
  app.RemoveSystem(g.renderer.get());
  app.renderEnabled = false;
  if (audio) engine::Audio::SetInstance(nullptr);
  return status;
}

int WindowedRun::CaptureAtExit(const std::string& path) {
  engine::WindowOptions options;
  options.offscreen = true;
  options.width = engine::Screen::width();
  options.height = engine::Screen::height();
  Graphics g;
  if (!OpenGraphics(options, g)) return 1;
  g.renderer->Render();
  return WriteScreenshot(path) ? 0 : 1;
}
