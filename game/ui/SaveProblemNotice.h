#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Quillmoor {

// Tells the player, for as long as it lasts, that progress cannot be saved and why. Shown when
// the stored data's saves keep failing; gone once a save succeeds.
class SaveProblemNotice : public engine::Component {
 public:
  engine::Ref<engine::Text> text;

  void Awake() override;
  void Apply(const std::string& problem);
};

}  // namespace Quillmoor
