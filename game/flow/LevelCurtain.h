#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class GameLevel;
class ThemeController;
namespace engine {
class CanvasGroup;
}

// Covers the view from the moment a level load starts until the new level stands whole (its
// locations built, its dressing done, its first location started), so that no frame shows a
// level half torn down or half built. A later level then fades in; the scene's first level
// appears at once, in place of the loading screen. It only hides: clicks go through.
class LevelCurtain : public engine::Component {
 public:
  // The cover: a full-screen picture above every screen. Shown while it covers.
  engine::Ref<engine::CanvasGroup> _cover;
  // Whose dressing a level waits for; none, and only the locations are waited for.
  engine::Ref<ThemeController> _themes;
  float _fadeTime = 0.35f;
  // A level that has not stood after this many seconds is shown as it is.
  float _longestCover = 5.0f;

  void Awake() override;
  void OnDestroy() override;

  // Whether the cover hides everything under it now.
  bool Covers() const;
  // Whether any curtain in the scenes covers the view now.
  static bool AnyCovers() { return covering_ > 0; }

 private:
  void LevelLoader_LevelLoadStarted(const std::shared_ptr<GameLevel>& level);
  void LevelLoader_LevelInstantiated(const std::shared_ptr<GameLevel>& level);
  void Cover();
  void SetCovering(bool covering);
  bool LevelStands() const;
  engine::Routine LiftWhenTheLevelStands();

  engine::RoutineHandle lifting_;
  // Loads started and not yet announced: the last one decides what is shown.
  int pending_ = 0;
  bool firstLevelShown_ = false;
  bool covers_ = false;
  // Curtains covering the view, in every scene.
  static inline int covering_ = 0;
};
