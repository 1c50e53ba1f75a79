#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

// Shows how long until an interstitial may be shown again, refreshed every few tenths.
class InterstitialCooldownCounter : public engine::Component {
 public:
  engine::Ref<engine::Text> _textCounter;
  float _updateEvery = 0.1f;
  engine::Color _colorAllowed = engine::Color::green();
  engine::Color _colorRestricted = engine::Color::red();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The label for `remaining` seconds: "00.0" with the culture's separator while positive,
  // else "00".
  static std::string Label(float remaining);

 private:
  engine::Routine Refresh();
  void Show();

  float wait_ = 0.1f;
  engine::RoutineHandle counterRoutine_;
};
