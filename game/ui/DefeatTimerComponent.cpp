#include "game/ui/DefeatTimerComponent.h"

#include <algorithm>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"

namespace Quillmoor {

void DefeatTimerComponent::OnEnable() {
  if (_counterText) _counterText->text = engine::NumberFormat::General(_timer);
  if (_gear) _gear->SetFillAmount(1.0f);
  _enumerator = StartRoutine(Countdown(1.0f, 0.0f, _timer));
  if (_continueButton) _continueButton->SetActive(true);
}

void DefeatTimerComponent::OnDisable() {
  DisableTimer();
}

engine::Routine DefeatTimerComponent::Countdown(float from, float to, float duration) {
  float elapsed = 0.0f;
  if (_gear) _gear->SetFillAmount(from);
  while (elapsed <= duration) {
    elapsed += engine::Time::deltaTime;
    float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    if (_gear) _gear->SetFillAmount(from + (to - from) * t);
    if (_counterText) _counterText->text = std::to_string(static_cast<int>(duration - elapsed) + 1);
    co_await engine::NextFrame();
  }
  if (_gear) _gear->SetFillAmount(to);
  _enumerator = engine::RoutineHandle();
  DisableTimer();
}

void DefeatTimerComponent::DisableTimer() {
  if (_enumerator) StopRoutine(_enumerator);
  _enumerator = engine::RoutineHandle();
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

ENGINE_REGISTER_TYPE_WITH(DefeatTimerComponent, "DefeatTimerComponent",
                          [](engine::TypeBuilder<DefeatTimerComponent>& t) {
                            t.Field("_timer", &DefeatTimerComponent::_timer)
                                .Field("_counterText", &DefeatTimerComponent::_counterText)
                                .Field("_gear", &DefeatTimerComponent::_gear)
                                .Field("_continueButton", &DefeatTimerComponent::_continueButton);
                          });

}  // namespace Quillmoor
