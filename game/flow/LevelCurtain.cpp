/*
 * Hides the view behind a cover while a level is loaded and built. A load start calls Cover, which
 * shows the cover and restarts the waiting routine; that routine polls LevelStands and lifts the
 * cover when it holds or the time limit passes. pending_ counts this curtain's unfinished loads,
 * while the static covering_ counts covering curtains and is changed only through SetCovering.
 */
#include "game/flow/LevelCurtain.h"

#include <cstdio>
#include <functional>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameLocation.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/ThemeController.h"

void LevelCurtain::Awake() {
  LevelLoader::LevelLoadStarted.Join<&LevelCurtain::LevelLoader_LevelLoadStarted>(this);
  LevelLoader::LevelInstantiated.Join<&LevelCurtain::LevelLoader_LevelInstantiated>(this);
  // The scene's first level is still to be loaded.
  Cover();
}

void LevelCurtain::OnDestroy() {
  LevelLoader::LevelLoadStarted.Leave<&LevelCurtain::LevelLoader_LevelLoadStarted>(this);
  LevelLoader::LevelInstantiated.Leave<&LevelCurtain::LevelLoader_LevelInstantiated>(this);
  // Gives back this curtain's share of the static count, or AnyCovers would stay true after it is
  // gone.
  SetCovering(false);
}

void LevelCurtain::LevelLoader_LevelLoadStarted(const std::shared_ptr<GameLevel>& /*level*/) {
  ++pending_;
  // At once: the old level's locations go at the end of this very frame.
  Cover();
}

void LevelCurtain::LevelLoader_LevelInstantiated(const std::shared_ptr<GameLevel>& /*level*/) {
  // The floor at 0 handles a level announced without a counted load start; a negative count would
  // hide the next load.
  if (pending_ > 0) --pending_;
}

bool LevelCurtain::Covers() const {
  const engine::CanvasGroup* cover = _cover.get();
  // A cover that is fading has alpha below 1 and no longer counts.
  return cover != nullptr && cover->gameObject()->activeInHierarchy() && cover->alpha() >= 1.0f;
}

void LevelCurtain::SetCovering(bool covering) {
  // Repeated calls with the same state change nothing, so two Cover calls in a row still add only
  // one.
  if (covering == covers_) return;
  covers_ = covering;
  covering_ += covering ? 1 : -1;
}

void LevelCurtain::Cover() {
  // An earlier wait would otherwise lift the cover by its own, older deadline.
  if (lifting_) StopRoutine(lifting_);
  engine::CanvasGroup* cover = _cover.get();
  if (cover != nullptr) {
    // A fade still running would go on lowering the alpha set next.
    engine::Tweens::Kill(cover);
    cover->SetAlpha(1.0f);
    cover->gameObject()->SetActive(true);
  }
  SetCovering(cover != nullptr);
  lifting_ = StartRoutine(LiftWhenTheLevelStands());
}

bool LevelCurtain::LevelStands() const {
  // With two loads under way, the first announcement leaves one pending and the cover stays.
  if (pending_ > 0) return false;
  const std::shared_ptr<GameLevel>& level = GameEvents::CurrentLevel();
  const GameLocation* here = GameEvents::CurrentLocation();
  if (!level || here == nullptr || !here->gameObject()->activeInHierarchy()) return false;
  const ThemeController* themes = _themes.get();
  return themes == nullptr || themes->Dressed(level);
}

engine::Routine LevelCurtain::LiftWhenTheLevelStands() {
  const float giveUp = engine::Time::time + _longestCover;
  std::function<bool()> ready = [this, giveUp] {
    return LevelStands() || engine::Time::time >= giveUp;
  };
  co_await engine::Until(ready);
  // The wait ends for either reason, so the level is checked again; one that stands right at the
  // deadline gives no warning.
  if (!LevelStands()) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(_longestCover));
    engine::Log::Warning(std::string("the level did not stand within ") + seconds +
                         " s; shown as it is");
  }
  // Counted out before the fade, since the view shows through from its first step.
  SetCovering(false);
  engine::CanvasGroup* cover = _cover.get();
  if (cover == nullptr) co_return;
  // The first level replaces the loading screen, which the window shows until then.
  const float fade = firstLevelShown_ ? _fadeTime : 0.0f;
  firstLevelShown_ = true;
  if (fade <= 0.0f) {
    cover->gameObject()->SetActive(false);
    co_return;
  }
  // The fade ends later, when the object may be gone, so the callback checks a Ref.
  engine::Ref<engine::GameObject> coverObject = cover->gameObject();
  engine::Tweens::Fade(cover, 0.0f, fade).OnComplete([coverObject] {
    if (coverObject) coverObject->SetActive(false);
  });
}

ENGINE_REGISTER_TYPE_WITH(LevelCurtain, "LevelCurtain", [](engine::TypeBuilder<LevelCurtain>& t) {
  t.Field("_cover", &LevelCurtain::_cover)
      .Field("_themes", &LevelCurtain::_themes)
      .Field("_fadeTime", &LevelCurtain::_fadeTime)
      .Field("_longestCover", &LevelCurtain::_longestCover)
      .Check([](const LevelCurtain& c, engine::ContentCheck& check) {
        if (!c._cover) check.Problem("_cover", "no picture to cover the view with");
      });
});
