#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/tween/TweenState.h"

namespace engine {

TweenManager& TweenManager::Get() {
  static TweenManager manager;
  return manager;
}

Tween TweenManager::Add(std::shared_ptr<TweenState> state) {
  if (!state) return Tween();
  state->createdFrame = Time::frameCount;
  // The Application forgets its systems on reset, so join again whenever work arrives.
  Application::Get().AddSystem(this);
  Tween handle(state);
  tweens_.push_back(std::move(state));
  return handle;
}

void TweenManager::AfterUpdate() {
  ++busy_;
  // Callbacks may add tweens (they wait for the next frame) or end any tween; the index loop
  // and the local reference keep both safe.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<TweenState> s = tweens_[i];
    if (!s->active() || s->createdFrame == Time::frameCount) continue;
    s->Advance(s->unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
  }
  --busy_;
  Compact();
}

void TweenManager::Compact() {
  if (busy_ > 0) return;  // a loop over the list is under way
  std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return !s->active(); });
}

int TweenManager::Kill(const void* key, bool complete) {
  if (key == nullptr) return 0;
  int ended = 0;
  ++busy_;
  // Tweens started by the callbacks of the ones ended here are not touched.
  for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
    std::shared_ptr<TweenState> s = tweens_[i];
    if (!s->active() || s->key != key) continue;
    if (complete)
      s->Complete();
    else
      s->Kill();
    ++ended;
  }
  --busy_;
  Compact();
  return ended;
}

int TweenManager::Complete(const void* key) {
  return Kill(key, true);
}

bool TweenManager::IsTweening(const void* key) const {
  if (key == nullptr) return false;
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [key](const auto& s) { return s->active() && s->key == key; });
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return s->active(); }));
}

void TweenManager::Reset() {
  for (auto& s : tweens_) s->Kill();
  Compact();
}

const StaticReset::Entry kFreshWorld(StaticReset::Phase::Tweens,
                                     [] { TweenManager::Get().Reset(); });

}  // namespace engine
