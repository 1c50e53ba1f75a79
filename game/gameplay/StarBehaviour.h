#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BoxBehaviour;

// A star on a stage: swallowing its box earns one star.
class StarBehaviour : public engine::Component {
 public:
  engine::Ref<BoxBehaviour> box;

  void Start() override;

 private:
  void Box_BoxFell(BoxBehaviour* const& box);
};
