#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Sets which layers collide when its scene loads. Each entry names one layer and the layers it
// collides with ("8: 0 8 9 10"); a layer named in an entry collides with nothing else. Layers no
// entry names keep colliding with everything.
class LayerCollisionMatrix : public Component {
 public:
  LayerCollisionMatrix() { receivesFrameCalls_ = false; }
  std::vector<std::string> collisions;

  void Awake() override;
  // Applies the entries; false (with the reason logged) for an entry that does not parse.
  bool Apply() const;

  // One entry read: its layer and the layers it collides with; false with the reason.
  static bool ParseEntry(const std::string& entry, int& layer, std::vector<int>& with,
                         std::string& error);
};

}  // namespace engine
