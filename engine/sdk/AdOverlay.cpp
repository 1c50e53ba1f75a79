#include "engine/sdk/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SafeArea.h"
#include "engine/core/Screen.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/render/Font.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/sdk/SimulatedAdSdk.h"

namespace engine::sdk {

namespace {

// Above the game's canvases.
constexpr int kPainterOrder = 1000;

float ShortSide() {
  return static_cast<float>(std::min(Screen::width(), Screen::height()));
}

float BannerHeight(const Rect& view) {
  return std::min(view.width, view.height) * 0.14f;
}

}  // namespace

AdOverlay::AdOverlay(SimulatedAdSdk& sdk) : sdk_(sdk) {
  Input::SetCapture(this);
  insetsKey_ = SafeArea::AddInsets([this](Rect view) {
    SafeArea::Insets in;
    if (!sdk_.BannerRequested()) return in;
    (sdk_.bannerPosition() == BannerPosition::Bottom ? in.bottom : in.top) = BannerHeight(view);
    return in;
  });
}

AdOverlay::~AdOverlay() {
  SafeArea::RemoveInsets(insetsKey_);
  Detach();
  Input::SetCapture(nullptr);
}

void AdOverlay::AttachTo(RenderSystem& renderer) {
  Detach();
  renderer_ = &renderer;
  painterKey_ = renderer.AddCanvasPainter(kPainterOrder, [this](CanvasDrawList& l) { Paint(l); });
}

void AdOverlay::Detach() {
  if (renderer_) renderer_->RemoveCanvasPainter(painterKey_);
  renderer_ = nullptr;
}

bool AdOverlay::Capturing() const {
  return sdk_.Overlay().kind != AdOverlayState::Kind::None;
}

void AdOverlay::Take(const Input::PointerEvent& event) {
  bool onClose = CloseButtonRect().Contains(event.position);
  if (event.phase == Input::Phase::Down) pressedOnClose_ = onClose;
  if (event.phase == Input::Phase::Up) {
    if (pressedOnClose_ && onClose) sdk_.Close();
    pressedOnClose_ = false;
  }
}

Rect AdOverlay::CloseButtonRect() {
  float side = ShortSide() * 0.12f;
  float margin = ShortSide() * 0.04f;
  // Clear of a notch or a rounded corner.
  const SafeArea::Insets screen = SafeArea::screenInsets();
  return {static_cast<float>(Screen::width()) - screen.right - side - margin,
          static_cast<float>(Screen::height()) - screen.top - side - margin, side, side};
}

Rect AdOverlay::BannerRect(bool bottom) {
  Rect view = SafeArea::UnobscuredArea();
  float height = BannerHeight(view);
  float y = bottom ? view.yMin() : view.yMax() - height;
  return {view.x, y, view.width, height};
}

Rect AdOverlay::ReservedBannerRect() const {
  if (!sdk_.BannerRequested()) return {};
  return BannerRect(sdk_.bannerPosition() == BannerPosition::Bottom);
}

void AdOverlay::Paint(CanvasDrawList& list) const {
  static std::shared_ptr<Font> font = Font::Default();
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  if (sdk_.BannerShown()) {
    Rect banner = BannerRect(sdk_.bannerPosition() == BannerPosition::Bottom);
    list.DrawRect(banner, {0.1f, 0.1f, 0.12f, 0.95f});
    if (font)
      list.DrawText(*font, "Advertisement", banner, banner.height * 0.3f, {0.8f, 0.8f, 0.8f, 1},
                    TextAnchor::MiddleCenter, false);
  }
  AdOverlayState state = sdk_.Overlay();
  if (state.kind == AdOverlayState::Kind::None) return;
  list.DrawRect({0, 0, w, h}, {0.02f, 0.02f, 0.05f, 0.96f});
  Rect panel{w * 0.1f, h * 0.35f, w * 0.8f, h * 0.3f};
  list.DrawRect(panel, {0.2f, 0.22f, 0.35f, 1});
  Rect button = CloseButtonRect();
  list.DrawRect(button, state.closable ? Color{0.9f, 0.9f, 0.9f, 1} : Color{0.3f, 0.3f, 0.3f, 1});
  if (!font) return;
  const char* title =
      state.kind == AdOverlayState::Kind::RewardedVideo ? "Rewarded video" : "Advertisement";
  list.DrawText(*font, title, panel, panel.height * 0.14f, Color::white(), TextAnchor::MiddleCenter,
                false);
  std::string mark =
      state.closable ? "X" : std::to_string(static_cast<int>(std::ceil(state.secondsLeft)));
  list.DrawText(*font, mark, button, button.height * 0.5f,
                state.closable ? Color{0.1f, 0.1f, 0.1f, 1} : Color::white(),
                TextAnchor::MiddleCenter, false);
}

}  // namespace engine::sdk
