#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// Loads another scene in place of its own on its first frame: the shortest way from a boot
// scene to the next one.
class LoadSceneOnStart : public Component {
 public:
  std::string scene;
  void Start() override;
};

}  // namespace engine
