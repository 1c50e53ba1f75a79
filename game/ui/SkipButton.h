#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ScreenAction.h"
#include "game/core/ScreenInfo.h"

class GameLevel;
class GameLocation;

namespace Quillmoor {

// Offers to skip the stage for a rewarded video: it slides in a while after each stage
// starts (or play resumes) and slides away when a stage starts, the screen changes or the
// level ends. It can be pressed only while a video is available.
class SkipButton : public engine::Component {
 public:
  float _delay = 10.0f;
  engine::Ref<engine::RectTransform> _buttonTransform;
  engine::Ref<engine::Button> _button;
  engine::Vector2 _positionClosed;
  engine::Vector2 _positionShowed;
  std::optional<double> _timeToShow;

  void Awake() override;
  void Update() override;

 private:
  void Hide();
  void Show();
  void Click();
  void Reward(GameLocation* stage);
  void LocationStarted(GameLocation* const& location);
  void LevelComplete(const std::shared_ptr<GameLevel>& level);
  void ScreenChanged(const ScreenInfo& screenOld, const ScreenInfo& screenNew,
                     const ScreenAction& action);
  void AvailabilityChanged(const bool& available);
};

}  // namespace Quillmoor
