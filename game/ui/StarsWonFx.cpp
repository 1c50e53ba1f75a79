#include "game/ui/StarsWonFx.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "game/core/PlayerInfoPrefs.h"

namespace Quillmoor {

void StarsWonFx::OnEnable() {
  shown_ = PlayerInfoPrefs::Stars().Value();
  PlayerInfoPrefs::Stars().Changed.Join<&StarsWonFx::Stars_Changed>(this);
}

void StarsWonFx::OnDisable() {
  PlayerInfoPrefs::Stars().Changed.Leave<&StarsWonFx::Stars_Changed>(this);
}

void StarsWonFx::Stars_Changed(const int32_t& stars) {
  int64_t gained = static_cast<int64_t>(stars) - shown_;
  shown_ = stars;
  // Stars spent (or a store cleared) fly nowhere.
  if (gained <= 0 || _maxBurst <= 0) return;
  int count = static_cast<int>(std::min<int64_t>(gained, _maxBurst));
  for (const auto& ref : _particles)
    if (engine::ParticleSystem* ps = ref.get()) ps->Emit(count);
}

ENGINE_REGISTER_TYPE_WITH(StarsWonFx, "StarsWonFx", [](engine::TypeBuilder<StarsWonFx>& t) {
  t.Field("_particles", &StarsWonFx::_particles).Field("_maxBurst", &StarsWonFx::_maxBurst);
});

}  // namespace Quillmoor
