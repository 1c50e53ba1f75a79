#include "game/ui/SkipButton.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameEvents.h"
#include "game/core/ScreensState.h"
#include "game/gameplay/GameLocation.h"
#include "game/services/Advertising.h"
#include "game/services/AnalyticsAdapter.h"

namespace Quillmoor {

using Modules::Advertising::Advertising;

void SkipButton::Awake() {
  if (_button) {
    engine::Ref<SkipButton> self(this);
    _button->onClick.AddListener([self] {
      if (self) self->Click();
    });
  } else {
    engine::Log::Error("SkipButton: no button on " + name());
  }
  GameEvents::LocationStarted.Join<&SkipButton::LocationStarted>(this);
  GameEvents::LevelComplete.Join<&SkipButton::LevelComplete>(this);
  ScreensState::ScreenChanged.Join<&SkipButton::ScreenChanged>(this);
  Advertising::RewardedVideoAvailabilityChanged.Join<&SkipButton::AvailabilityChanged>(this);
  Advertising* ads = Advertising::Instance();
  AvailabilityChanged(ads != nullptr && ads->IsRewardedVideoAvailable());
  LocationStarted(nullptr);
}

void SkipButton::Update() {
  if (_timeToShow && engine::Time::time >= *_timeToShow) {
    _timeToShow.reset();
    Show();
  }
}

void SkipButton::Hide() {
  if (_buttonTransform) _buttonTransform->SetAnchoredPosition(_positionClosed);
}

void SkipButton::Show() {
  engine::RectTransform* rect = _buttonTransform.get();
  if (rect == nullptr) return;
  engine::Tweens::Complete(rect);
  engine::Tweens::MoveAnchored(rect, _positionShowed, 0.4f);
}

void SkipButton::LocationStarted(GameLocation* const&) {
  if (_buttonTransform) engine::Tweens::Complete(_buttonTransform.get());
  Hide();
  if (ScreensState::ScreenCurrent().Screen == AppScreen::Gameplay)
    _timeToShow = engine::Time::time + _delay;
}

void SkipButton::ScreenChanged(const ScreenInfo&, const ScreenInfo& screenNew,
                               const ScreenAction&) {
  Hide();
  if (screenNew.Screen == AppScreen::Gameplay) _timeToShow = engine::Time::time + _delay;
}

void SkipButton::LevelComplete(const std::shared_ptr<GameLevel>&) {
  Hide();
}

void SkipButton::AvailabilityChanged(const bool& available) {
  if (_button) _button->SetInteractable(available);
}

void SkipButton::Click() {
  AnalyticsAdapter::LogEventRewardedShowed(AnalyticsAdapter::AdPlacement::SkipStage);
  Advertising* ads = Advertising::Instance();
  if (ads == nullptr) {
    engine::Log::Warning("Rewarded video not available");
    return;
  }
  engine::Ref<SkipButton> self(this);
  engine::Ref<GameLocation> stage(GameEvents::CurrentLocation());
  ads->ShowRewardedVideo([self, stage] {
    if (self) self->Reward(stage.get());
  });
}

void SkipButton::Reward(GameLocation* stage) {
  Hide();
  // Play goes on under the video: the stage may have ended by itself, and the one after it
  // was not the one paid for; or it failed, and its defeat screen is up.
  if (stage == nullptr || stage != GameEvents::CurrentLocation() ||
      ScreensState::ScreenCurrent().Screen != AppScreen::Gameplay) {
    engine::Log::Info("SkipButton: the stage ended before its video did; nothing is skipped");
    return;
  }
  GameEvents::InvokeLocationComplete();
}

ENGINE_REGISTER_TYPE_WITH(SkipButton, "SkipButton", [](engine::TypeBuilder<SkipButton>& t) {
  t.Field("_delay", &SkipButton::_delay)
      .Field("_buttonTransform", &SkipButton::_buttonTransform)
      .Field("_button", &SkipButton::_button)
      .Field("_positionClosed", &SkipButton::_positionClosed)
      .Field("_positionShowed", &SkipButton::_positionShowed);
});

}  // namespace Quillmoor
