#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonClip.h"
#include "engine/anim/SkeletonTrack.h"
#include "engine/core/Event.h"

namespace engine {

// Playback of skeletal animations on numbered tracks: what plays where, how far it is, and
// the timed events it passes.
class SkeletonAnimationState {
 public:
  // `clips` are the animations it can play; owned by the caller and kept alive.
  explicit SkeletonAnimationState(const std::vector<SkeletonClip>* clips) : clips_(clips) {}

  // Plays the named animation from its start on `track`. Logs and returns null when there is
  // no such animation (the track keeps what it had).
  SkeletonTrack* SetAnimation(int track, const std::string& name, bool loop);
  // What plays on `track`, or null.
  SkeletonTrack* GetCurrent(int track) const;
  void ClearTrack(int track);

  // Moves every track on by `dt` seconds, announcing the events passed in time order.
  void Update(float dt);

  // An animation set on a track, before its first step.
  Event<const SkeletonTrack*> Start;
  // A timed event of a playing animation, with the track it plays on.
  Event<const SkeletonTrack*, SkeletonEvent> AnimationEvent;
  // The end of a pass: once for an animation that does not loop, at every pass of one that
  // does.
  Event<const SkeletonTrack*> Complete;

 private:
  SkeletonTrack& Track(int index);
  const SkeletonClip* Find(const std::string& name) const;
  // Announces the events in [from, to), or [from, to] when `inclusiveEnd`; false when a
  // listener changed the track.
  bool Announce(SkeletonTrack& track, float from, float to, bool inclusiveEnd);
  void Advance(SkeletonTrack& track, float dt);

  const std::vector<SkeletonClip>* clips_;
  std::vector<std::unique_ptr<SkeletonTrack>> tracks_;
};

}  // namespace engine
