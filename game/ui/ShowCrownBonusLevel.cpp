#include "game/ui/ShowCrownBonusLevel.h"

#include "engine/content/TypeBuilder.h"
#include "game/sequences/SequencePlayer.h"

namespace Quillmoor {

void ShowCrownBonusLevel::OnEnable() {
  StartRoutine(SequencePlayer::Play(&_steps));
}

ENGINE_REGISTER_TYPE_WITH(ShowCrownBonusLevel, "ShowCrownBonusLevel",
                          [](engine::TypeBuilder<ShowCrownBonusLevel>& t) {
                            t.Field("_steps", &ShowCrownBonusLevel::_steps);
                          });

}  // namespace Quillmoor
