#include "game/sequences/OpenPrivacyPolicyButton.h"

#include "engine/content/TypeBuilder.h"
#include "engine/sdk/UrlOpener.h"

namespace Quillmoor {

void OpenPrivacyPolicyButton::OnClick() {
  engine::sdk::UrlOpener::Instance().Open(_url);
}

ENGINE_REGISTER_TYPE_WITH(OpenPrivacyPolicyButton, "OpenPrivacyPolicyButton",
                          [](engine::TypeBuilder<OpenPrivacyPolicyButton>& t) {
                            t.Field("_url", &OpenPrivacyPolicyButton::_url);
                            t.Method("OnClick", &OpenPrivacyPolicyButton::OnClick);
                          });

}  // namespace Quillmoor
