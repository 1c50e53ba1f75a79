#include "engine/anim/SkeletonAnimationState.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// However long a frame, a looping animation runs at most this many passes in it.
constexpr int kMaxPassesPerUpdate = 64;
}  // namespace

const SkeletonClip* SkeletonAnimationState::Find(const std::string& name) const {
  if (clips_)
    for (const SkeletonClip& c : *clips_)
      if (c.name == name) return &c;
  return nullptr;
}

SkeletonTrack& SkeletonAnimationState::Track(int index) {
  while (tracks_.size() <= static_cast<size_t>(index)) {
    tracks_.push_back(std::make_unique<SkeletonTrack>());
    tracks_.back()->index = static_cast<int>(tracks_.size()) - 1;
  }
  return *tracks_[static_cast<size_t>(index)];
}

SkeletonTrack* SkeletonAnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  if (track < 0) {
    Log::Warning("skeleton animation: no track " + std::to_string(track));
    return nullptr;
  }
  const SkeletonClip* clip = Find(name);
  if (!clip) {
    Log::Warning("skeleton animation not found: " + name);
    return nullptr;
  }
  SkeletonTrack& t = Track(track);
  t.animation = *clip;
  t.empty = false;
  t.loop = loop;
  t.time = 0.0f;
  t.passes = 0;
  t.finished = false;
  ++t.generation;
  Start.Raise(&t);
  return &t;
}

SkeletonTrack* SkeletonAnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  SkeletonTrack* t = tracks_[static_cast<size_t>(track)].get();
  return t->empty ? nullptr : t;
}

void SkeletonAnimationState::ClearTrack(int track) {
  if (SkeletonTrack* t = GetCurrent(track)) {
    t->empty = true;
    t->animation = SkeletonClip();
    ++t->generation;
  }
}

void SkeletonAnimationState::Update(float dt) {
  for (size_t i = 0; i < tracks_.size(); ++i) {
    SkeletonTrack& t = *tracks_[i];
    if (!t.empty && !t.finished) Advance(t, dt);
  }
}

bool SkeletonAnimationState::Announce(SkeletonTrack& track, float from, float to,
                                      bool inclusiveEnd) {
  const unsigned generation = track.generation;
  // Index loop: a listener that sets another animation replaces the list under us.
  for (size_t i = 0; i < track.animation.events.size(); ++i) {
    const SkeletonEvent e = track.animation.events[i];
    bool inside = e.time >= from && (e.time < to || (inclusiveEnd && e.time <= to));
    if (!inside) continue;
    AnimationEvent.Raise(&track, e);
    if (track.generation != generation) return false;
  }
  return true;
}

void SkeletonAnimationState::Advance(SkeletonTrack& track, float dt) {
  const unsigned generation = track.generation;
  const float duration = track.animation.duration;
  float from = track.time;
  float remaining = dt;
  for (int pass = 0; pass < kMaxPassesPerUpdate; ++pass) {
    float to = from + remaining;
    if (to < duration) {
      if (!Announce(track, from, to, false)) return;
      track.time = to;
      return;
    }
    // This pass ends within the frame.
    bool last = !track.loop || duration <= 0.0f;
    if (!Announce(track, from, duration, last)) return;
    track.time = last ? duration : 0.0f;
    ++track.passes;
    if (last) track.finished = true;
    Complete.Raise(&track);
    if (last || track.generation != generation) return;
    remaining = to - duration;
    from = 0.0f;
  }
}

}  // namespace engine
