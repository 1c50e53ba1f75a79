#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace Quillmoor {

// Each time the player's stars rise while it is shown, a burst of particles (one a star, up
// to `_maxBurst`) from each of `_particles`; goal-steered systems then carry them into the
// stars counter.
class StarsWonFx : public engine::Component {
 public:
  StarsWonFx() { receivesFrameCalls_ = false; }

  std::vector<engine::Ref<engine::ParticleSystem>> _particles;
  int32_t _maxBurst = 20;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Stars_Changed(const int32_t& stars);

  int32_t shown_ = 0;
};

}  // namespace Quillmoor
