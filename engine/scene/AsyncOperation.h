#pragma once

namespace engine {

class Scene;

// A scene load or unload running over several frames.
class AsyncOperation {
 public:
  // From 0 when requested to 1 when done.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // Done without error (the scene exists, or is gone for an unload).
  bool succeeded() const { return done_ && !failed_; }
  // The loaded scene once a load has succeeded.
  Scene* scene() const { return scene_; }

 private:
  friend class SceneLoader;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
  Scene* scene_ = nullptr;
};

}  // namespace engine
