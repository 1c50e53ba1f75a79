#pragma once

#include <memory>

#include "engine/core/Component.h"

class LocationsConfig;

namespace Quillmoor {

// Leads from the win screen straight into the next level: the bonus level when one is due
// (keys do not matter), else the next ordinary level.
class WinScreenPlayButton : public engine::Component {
 public:
  std::shared_ptr<LocationsConfig> _locationsConfig;

  // Whether the next level is the bonus level, given what was just played.
  static bool NextIsBonus(bool bonusLevelPlayed, int32_t levelComplete,
                          const LocationsConfig* config);

  void OnClick();
};

}  // namespace Quillmoor
