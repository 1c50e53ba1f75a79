#include "game/services/InterstitialCooldownCounter.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "game/services/AdvertisingAdapter.h"

void InterstitialCooldownCounter::Awake() {
  wait_ = _updateEvery;
}

void InterstitialCooldownCounter::OnEnable() {
  if (counterRoutine_) StopRoutine(counterRoutine_);
  counterRoutine_ = StartRoutine(Refresh());
}

void InterstitialCooldownCounter::OnDisable() {
  if (counterRoutine_) StopRoutine(counterRoutine_);
  counterRoutine_ = {};
}

std::string InterstitialCooldownCounter::Label(float remaining) {
  if (remaining > 0.0f) return engine::NumberFormat::Custom(remaining, "00.0");
  return "00";
}

void InterstitialCooldownCounter::Show() {
  if (!_textCounter) return;
  const auto remaining =
      static_cast<float>(AdvertisingAdapter::InterstitialAllowTime() - engine::Time::time);
  _textCounter->text = Label(remaining);
  _textCounter->color = remaining > 0.0f ? _colorRestricted : _colorAllowed;
}

engine::Routine InterstitialCooldownCounter::Refresh() {
  while (true) {
    Show();
    co_await engine::Seconds(wait_);
  }
}

ENGINE_REGISTER_TYPE_WITH(InterstitialCooldownCounter, "InterstitialCooldownCounter",
                          [](engine::TypeBuilder<InterstitialCooldownCounter>& t) {
                            t.Field("_textCounter", &InterstitialCooldownCounter::_textCounter)
                                .Field("_updateEvery", &InterstitialCooldownCounter::_updateEvery)
                                .Field("_colorAllowed", &InterstitialCooldownCounter::_colorAllowed)
                                .Field("_colorRestricted",
                                       &InterstitialCooldownCounter::_colorRestricted);
                          });
