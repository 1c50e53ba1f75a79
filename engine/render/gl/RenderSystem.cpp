#include "engine/render/gl/RenderSystem.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SafeArea.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/loop/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/CanvasRenderer.h"
#include "engine/render/gl/DrawOrigin.h"
#include "engine/render/gl/GpuResources.h"
#include "engine/render/gl/MeshBatchRenderer.h"
#include "engine/render/gl/MultisampleTarget.h"
#include "engine/render/gl/ParticleRenderer.h"
#include "engine/render/gl/ScreenCapture.h"

namespace engine {

namespace {
RenderSystem* g_current = nullptr;
}

// After the ad clock at the end of the frame, before scene loads: it drops only this frame's
// undrawn canvas lists, never those of objects a load builds.
RenderSystem::RenderSystem() : FrameSystem({FramePhase::Render, FramePhase::EndOfFrame}, 10) {}

RenderSystem::~RenderSystem() {
  // Never left behind in the frame loop as a dangling system.
  Application::Get().RemoveSystem(this);
  if (g_current == this) g_current = nullptr;
}

RenderSystem* RenderSystem::current() {
  return g_current;
}

std::unique_ptr<RenderSystem> RenderSystem::Create(std::string& error) {
  std::unique_ptr<RenderSystem> rs(new RenderSystem());
  rs->meshes_ = std::make_unique<MeshBatchRenderer>();
  if (!rs->meshes_->Init(error)) return nullptr;
  rs->particles_ = std::make_unique<ParticleRenderer>();
  if (!rs->particles_->Init(error)) return nullptr;
  rs->canvasRenderer_ = std::make_unique<CanvasRenderer>();
  if (!rs->canvasRenderer_->Init(error)) return nullptr;
  rs->gpu_ = std::make_unique<GpuResources>(rs->meshes_->instanceBuffer());
  rs->multisample_ = std::make_unique<MultisampleTarget>();
  g_current = rs.get();
  return rs;
}

int RenderSystem::AddCanvasPainter(int order, CanvasPainter painter) {
  int key = nextPainterKey_++;
  Painter p{key, order, std::move(painter)};
  auto at = std::upper_bound(painters_.begin(), painters_.end(), order,
                             [](int o, const Painter& q) { return o < q.order; });
  painters_.insert(at, std::move(p));
  return key;
}

void RenderSystem::RemoveCanvasPainter(int key) {
  painters_.erase(std::remove_if(painters_.begin(), painters_.end(),
                                 [key](const Painter& p) { return p.key == key; }),
                  painters_.end());
}

void RenderSystem::RequestCapture(const std::string& path) {
  captures_.push_back(path);
}

int RenderSystem::samples() const {
  return multisample_->samples();
}

void RenderSystem::Render() {
  stats_ = {};
  gpu_->Sweep();
  multisample_->Begin(Screen::width(), Screen::height(), RenderSettings::antiAliasing,
                      RenderSettings::multisampleBudgetBytes);

  std::vector<Camera*>& cameras = cameras_;
  Camera::AllActive(cameras);
  // The bars beside a view narrower than the screen stay black.
  const Rect view = SafeArea::ViewArea();
  const bool barred = view.width < static_cast<float>(Screen::width()) ||
                      view.height < static_cast<float>(Screen::height());
  // One camera's batches and shadow map serve every band; more cameras share the builder and
  // the map, so each band builds and casts again.
  const bool oneCamera = cameras.size() == 1;
  int band = 0;
  for (; band < multisample_->bands(); ++band) {
    multisample_->BindBand(band);
    const bool first = band == 0;
    // A band's buffer holds the band drawn before it: one the first camera does not paint over
    // starts black too.
    const bool unpainted = multisample_->bands() > 1 && !cameras.empty() &&
                           cameras.front()->clearFlags != Camera::ClearFlags::SolidColor;
    if (cameras.empty() || barred || unpainted) {
      // Black rather than whatever the buffer held (nothing looks at the scene, or bars).
      DrawOrigin::Viewport(0, 0, Screen::width(), Screen::height());
      glClearColor(0, 0, 0, 1);
      glDepthMask(GL_TRUE);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    for (Camera* camera : cameras) {
      const bool reuse = !first && oneCamera;
      if (!reuse) builder_.Build(camera->cullingMask, camera->transform()->position());
      const int calls =
          meshes_->Draw(*camera, builder_.batches(), *gpu_, multisample_->framebuffer(), reuse);
      int drawn = 0;
      stats_.particleDrawCalls += particles_->Draw(*camera, *gpu_, drawn);
      stats_.sceneDrawCalls += calls;
      // What was drawn is counted once: every band draws the same scene.
      if (!first) continue;
      stats_.batches += static_cast<int>(builder_.batches().size());
      stats_.instances += builder_.instanceCount();
      stats_.particles += drawn;
      ++stats_.cameras;
    }
    if (first) {
      // A painter may add or remove painters; walk a copy (kept, so nothing is allocated).
      paintersThisFrame_.assign(painters_.begin(), painters_.end());
      for (const Painter& p : paintersThisFrame_) p.paint(canvas_);
      paintersThisFrame_.clear();
    }
    stats_.canvasDrawCalls +=
        canvasRenderer_->Draw(canvas_, *gpu_, Screen::width(), Screen::height());
    multisample_->ResolveBand(band);
  }
  canvas_.Clear();
  stats_.drawCalls = stats_.sceneDrawCalls + stats_.particleDrawCalls + stats_.canvasDrawCalls;
  stats_.bands = band;

  if (!captures_.empty()) {
    std::vector<std::string> paths;
    paths.swap(captures_);
    auto image = ScreenCapture::ReadPixels();
    for (const std::string& path : paths)
      if (ScreenCapture::WritePng(*image, path)) Log::Info("screenshot written: " + path);
  }
}

void RenderSystem::EndFrame() {
  // Draws from a frame that was not rendered do not pile up.
  canvas_.Clear();
}

}  // namespace engine
