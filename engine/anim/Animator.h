#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector3.h"

namespace engine {

// A move from one clip to another: on a named trigger, or, with no trigger, when the clip of
// `from` ends. `from` empty or "*" means from any clip.
struct AnimatorTransition {
  std::string from;
  std::string trigger;
  std::string to;
};

// Plays authored clips on its own object, moved between by named triggers. Scale and position
// are relative to the pose the object had on creation; alpha goes to `alphaTarget` (a canvas
// group's setter, say), or else to what `alphaBinder` finds on the object. A trigger that no
// transition of the current clip takes is dropped.
class Animator : public Behaviour {
 public:
  std::vector<AnimationClip> clips;
  std::vector<AnimatorTransition> transitions;
  // The clip played on creation; the first clip when empty.
  std::string defaultClip;
  // Plays the default clip again every time the object is shown, not only the first time.
  bool restartOnEnable = false;
  bool useUnscaledTime = false;
  std::function<void(float)> alphaTarget;

  // Set once by the UI layer: finds the alpha setter of an object (its canvas group), or
  // returns none. Lets authored animators fade without this library knowing the UI.
  static inline std::function<std::function<void(float)>(GameObject&)> alphaBinder;

  // Raised with the clip's name when a clip that does not loop reaches its end.
  Event<std::string> ClipEnded;

  void SetTrigger(const std::string& trigger);
  // Plays a clip from its start, whatever is playing.
  void Play(const std::string& clip);
  bool HasClip(const std::string& clip) const { return FindClip(clip) >= 0; }

  const std::string& currentClip() const;
  float clipTime() const { return time_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  int DefaultIndex() const;
  int FindClip(const std::string& name) const;
  void Enter(int index);
  void ApplyPose();

  int current_ = -1;
  float time_ = 0.0f;
  bool ended_ = false;
  Vector3 restScale_ = Vector3::one();
  Vector3 restPosition_;
};

}  // namespace engine
