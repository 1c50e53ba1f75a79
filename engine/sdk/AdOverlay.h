#pragma once

#include "engine/core/Rect.h"
#include "engine/input/Input.h"

namespace engine {
class CanvasDrawList;
class RenderSystem;
}  // namespace engine

namespace engine::sdk {

class SimulatedAdSdk;

// The simulated network's screen presence: the full-screen ad with its countdown and close
// button, and the banner. While an ad is up it takes every pointer event; a press released on
// the close button closes it. Drawn over everything by the game's renderer when one is
// attached; without one (headless) the ad exists as state only. From the moment a banner is
// asked for, its strip is kept out of the screen's content area (SafeArea), so nothing the game
// lays out sits under it.
class AdOverlay final : public Input::Capture {
 public:
  explicit AdOverlay(SimulatedAdSdk& sdk);
  ~AdOverlay() override;
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  void AttachTo(RenderSystem& renderer);
  void Detach();

  bool Capturing() const override;
  void Take(const Input::PointerEvent& event) override;

  // In screen pixels (origin bottom-left), for the current screen size. The banner spans the
  // bottom or top of the view area.
  static Rect CloseButtonRect();
  static Rect BannerRect(bool bottom);
  // Where the banner is or will be; empty while none is asked for.
  Rect ReservedBannerRect() const;

  void Paint(CanvasDrawList& list) const;

 private:
  SimulatedAdSdk& sdk_;
  RenderSystem* renderer_ = nullptr;
  int painterKey_ = 0;
  int insetsKey_ = 0;
  bool pressedOnClose_ = false;
};

}  // namespace engine::sdk
