#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The praise that pops up over the field, in a random wording and colour.
class GameplayPraiseText : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Animator> anim;
  std::vector<std::string> randomPhrases;
  std::vector<engine::Color> colors;

  void Awake() override;

 private:
  void PraiseController_Praise();
};
