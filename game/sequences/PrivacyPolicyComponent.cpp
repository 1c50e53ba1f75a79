#include "game/sequences/PrivacyPolicyComponent.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"

namespace Quillmoor {

void PrivacyPolicyComponent::Show() {
  if (!_privacy) {
    engine::Log::Error("PrivacyPolicyComponent: no privacy panel on " + name());
    return;
  }
  _privacy->SetActive(true);
}

ENGINE_REGISTER_TYPE_WITH(PrivacyPolicyComponent, "PrivacyPolicyComponent",
                          [](engine::TypeBuilder<PrivacyPolicyComponent>& t) {
                            t.Field("_privacy", &PrivacyPolicyComponent::_privacy)
                                .Method("Show", &PrivacyPolicyComponent::Show);
                          });

}  // namespace Quillmoor
