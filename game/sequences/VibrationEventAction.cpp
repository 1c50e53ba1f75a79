#include "game/sequences/VibrationEventAction.h"

#include "engine/sdk/Haptics.h"

namespace Quillmoor {

void VibrationEventAction::Do() {
  engine::sdk::Haptics::Instance().Play(_vibration);
}

void VibrationEventAction::Describe(engine::TypeBuilder<VibrationEventAction>& t) {
  t.Implements<IEventAction>().Field("_vibration", &VibrationEventAction::_vibration);
}
ENGINE_REGISTER_TYPE(VibrationEventAction, "VibrationEventAction");

}  // namespace Quillmoor
