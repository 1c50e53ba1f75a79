#include "engine/input/Input.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace engine {

void Input::FeedPointer(bool down, float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    Log::Warning("pointer sample with a non-finite position is ignored");
    return;
  }
  Vector2 p{x, y};
  if (down && !fedDown_) {
    pending_.push_back({Phase::Down, p});
  } else if (!down && fedDown_) {
    pending_.push_back({Phase::Up, p});
  } else if (p != fedPosition_) {
    pending_.push_back({Phase::Move, p});
  }
  fedDown_ = down;
  fedPosition_ = p;
}

void Input::FeedTouch(int64_t fingerId, bool down, float x, float y) {
  if (down) {
    if (!primaryFinger_) primaryFinger_ = fingerId;
    if (*primaryFinger_ == fingerId) FeedPointer(true, x, y);
  } else if (primaryFinger_ && *primaryFinger_ == fingerId) {
    primaryFinger_.reset();
    FeedPointer(false, x, y);
  }
}

void Input::BeginFrame() {
  frame_.swap(pending_);
  pending_.clear();
  pressed_ = false;
  released_ = false;
  const bool capturing = capture_ && capture_->Capturing();
  size_t kept = 0;
  for (const PointerEvent& e : frame_) {
    // A press begun before the capture stays the game's to its release: a gesture cut in half
    // would leave the game holding a press that never ends.
    bool toGame = e.phase == Phase::Down ? !capturing : (held_ || !capturing);
    if (!toGame) {
      capture_->Take(e);
      continue;
    }
    frame_[kept++] = e;
    if (e.phase == Phase::Down) {
      pressed_ = true;
      held_ = true;
    } else if (e.phase == Phase::Up) {
      released_ = true;
      held_ = false;
    }
    position_ = e.position;
  }
  frame_.resize(kept);
}

void Input::Reset() {
  pending_.clear();
  frame_.clear();
  fedDown_ = false;
  fedPosition_ = {};
  primaryFinger_.reset();
  held_ = pressed_ = released_ = false;
  position_ = {};
}

const StaticReset::Entry kFreshWorld(StaticReset::Phase::State, &Input::Reset);

}  // namespace engine
