#include "game/ui/DefeatScreenComponent.h"

#include "engine/content/TypeBuilder.h"

namespace Quillmoor {

void DefeatScreenComponent::OnEnable() {
  if (_noThanksButton) _noThanksButton->SetActive(false);
  if (_counter) _counter->SetActive(true);
  StartRoutine(ShowNoThanksButton(_showNoThanksButtonDelay));
}

engine::Routine DefeatScreenComponent::ShowNoThanksButton(float delay) {
  co_await engine::Seconds(delay);
  if (_noThanksButton) _noThanksButton->SetActive(true);
}

ENGINE_REGISTER_TYPE_WITH(DefeatScreenComponent, "DefeatScreenComponent",
                          [](engine::TypeBuilder<DefeatScreenComponent>& t) {
                            t.Field("_noThanksButton", &DefeatScreenComponent::_noThanksButton)
                                .Field("_counter", &DefeatScreenComponent::_counter)
                                .Field("_showNoThanksButtonDelay",
                                       &DefeatScreenComponent::_showNoThanksButtonDelay);
                          });

}  // namespace Quillmoor
