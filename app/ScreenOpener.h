#pragma once

#include <string>
#include <utility>

// --open: brings a run to one screen as a player would reach it, for screenshots. Before the
// game starts it stores what that screen needs (three keys for the chest room, a level before a
// bonus offer); once the level stands it opens the screen and, for the chest room, presses
// the win screen's way in (and for chest-spent taps chests until the keys are gone).
class ScreenOpener {
 public:
  explicit ScreenOpener(std::string screen) : screen_(std::move(screen)) {}

  // Call after the store is open and before the first scene loads.
  void Prepare();
  // Call before every frame.
  void BeforeFrame();

 private:
  std::string screen_;
  int framesStanding_ = 0;
  bool opened_ = false;
  bool inChestRoom_ = false;
  int taps_ = 0;
  bool done_ = false;
};
