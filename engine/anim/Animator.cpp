#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

const std::string kNoClip;

bool FromMatches(const AnimatorTransition& t, const std::string& current) {
  return t.from.empty() || t.from == "*" || t.from == current;
}

}  // namespace

void Animator::Awake() {
  restScale_ = transform()->localScale();
  restPosition_ = transform()->localPosition();
  if (!alphaTarget && alphaBinder) alphaTarget = alphaBinder(*gameObject());
  if (clips.empty()) return;
  if (!defaultClip.empty() && FindClip(defaultClip) < 0)
    Log::Warning("animator on " + gameObject()->name() + ": no clip named " + defaultClip);
  Enter(DefaultIndex());
}

void Animator::OnEnable() {
  if (restartOnEnable && !clips.empty()) Enter(DefaultIndex());
}

int Animator::DefaultIndex() const {
  int index = defaultClip.empty() ? 0 : FindClip(defaultClip);
  return index < 0 ? 0 : index;
}

const std::string& Animator::currentClip() const {
  return current_ >= 0 ? clips[static_cast<size_t>(current_)].name : kNoClip;
}

int Animator::FindClip(const std::string& name) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::SetTrigger(const std::string& trigger) {
  if (trigger.empty()) return;
  const std::string& current = currentClip();
  // A transition out of the current clip wins over one from any clip.
  const AnimatorTransition* chosen = nullptr;
  for (const AnimatorTransition& t : transitions) {
    if (t.trigger != trigger || !FromMatches(t, current)) continue;
    if (t.from == current) {
      chosen = &t;
      break;
    }
    if (!chosen) chosen = &t;
  }
  if (chosen) Play(chosen->to);
}

void Animator::Play(const std::string& clip) {
  int index = FindClip(clip);
  if (index < 0) {
    Log::Warning("animator on " + gameObject()->name() + ": no clip named " + clip);
    return;
  }
  Enter(index);
}

void Animator::Enter(int index) {
  current_ = index;
  time_ = 0.0f;
  ended_ = false;
  ApplyPose();
}

void Animator::ApplyPose() {
  if (current_ < 0) return;
  const AnimationClip& clip = clips[static_cast<size_t>(current_)];
  float t = time_;
  float length = clip.length();
  if (clip.loop && length > 0.0f) t = std::fmod(t, length);
  Transform* tr = transform();
  if (clip.animatesScale()) tr->SetLocalScale(clip.ScaleAt(t, restScale_));
  if (clip.animatesPosition()) tr->SetLocalPosition(clip.PositionAt(t, restPosition_));
  if (alphaTarget)
    if (auto a = clip.AlphaAt(t)) alphaTarget(*a);
}

void Animator::Update() {
  if (current_ < 0 || ended_) return;
  time_ += useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
  const AnimationClip& clip = clips[static_cast<size_t>(current_)];
  float length = clip.length();
  if (!clip.loop && time_ >= length) time_ = length;
  ApplyPose();
  if (clip.loop || time_ < length) return;

  ended_ = true;
  const std::string ended = clip.name;
  int before = current_;
  ClipEnded.Raise(ended);
  // A listener may have moved on already.
  if (current_ != before || !ended_) return;
  for (const AnimatorTransition& t : transitions) {
    // Only a named clip moves on by itself; from any clip it would never settle.
    if (t.trigger.empty() && t.from == ended) {
      Play(t.to);
      return;
    }
  }
}

}  // namespace engine
