#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "game/sequences/ISequence.h"
#include "game/sequences/PrivacyPolicyComponent.h"

namespace Quillmoor {

// Holds the list until the player has accepted the privacy policy, showing the panel when
// the policy was not accepted in an earlier run.
class ShowPrivacyPolicy : public ISequence {
 public:
  engine::Ref<PrivacyPolicyComponent> _privacyPolicy;

  void Init() override;
  engine::Routine Do() override;

  static void Describe(engine::TypeBuilder<ShowPrivacyPolicy>& t);

 private:
  static bool Accepted();
};

}  // namespace Quillmoor
