#include "game/sequences/AcceptPrivacyPolicyButton.h"

#include "engine/content/TypeBuilder.h"
#include "engine/sdk/AdSdk.h"
#include "game/core/PlayerInfoPrefs.h"

namespace Quillmoor {

void AcceptPrivacyPolicyButton::OnClick() {
  engine::sdk::AdSdk::Instance().SetConsent(true);
  PlayerInfoPrefs::PrivacyPolicy().SetValue(1);
}

ENGINE_REGISTER_TYPE_WITH(AcceptPrivacyPolicyButton, "AcceptPrivacyPolicyButton",
                          [](engine::TypeBuilder<AcceptPrivacyPolicyButton>& t) {
                            t.Method("OnClick", &AcceptPrivacyPolicyButton::OnClick);
                          });

}  // namespace Quillmoor
