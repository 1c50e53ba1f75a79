#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// A particle emitter's settings. For now it carries the main module's start colour, which game
// code sets; emitting and drawing particles come later.
class ParticleSystem : public Component {
 public:
  // The settings every new particle starts from.
  struct MainModule {
    Color startColor = Color::white();
  };

  ParticleSystem() { receivesFrameCalls_ = false; }

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }

 private:
  MainModule main_;
};

}  // namespace engine
