#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BoxBehaviour;
class Vibration;

// The key's box: swallowing it earns a key, plays a haptic and sends the sparkle to the slot.
class KeyBehaviour : public engine::Component {
 public:
  engine::Ref<BoxBehaviour> box;
  std::shared_ptr<Vibration> vibration;

  void Start() override;

 private:
  void Box_BoxFell(BoxBehaviour* const& box);
};
