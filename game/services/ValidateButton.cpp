#include "game/services/ValidateButton.h"

#include "engine/content/TypeBuilder.h"
#include "engine/sdk/AdSdk.h"

namespace Modules::Advertising {

void ValidateButton::Validate() {
  engine::sdk::AdSdk::Instance().ValidateIntegration();
}

ENGINE_REGISTER_TYPE_WITH(ValidateButton, "ValidateButton",
                          [](engine::TypeBuilder<ValidateButton>& t) {
                            t.Method("Validate", &ValidateButton::Validate);
                          });

}  // namespace Modules::Advertising
