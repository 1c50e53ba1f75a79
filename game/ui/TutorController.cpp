#include "game/ui/TutorController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/HoleLaunchInputUI.h"

namespace Quillmoor {

void TutorController::Awake() {
  if (_input) {
    _input->InputStarted.Join<&TutorController::InputStarted>(this);
  } else {
    engine::Log::Error("TutorController: no launch surface on " + name());
  }
}

void TutorController::OnEnable() {
  engine::CanvasGroup* group = _cGroup.get();
  if (group == nullptr) return;
  engine::Tweens::Complete(group);
  engine::Tweens::Fade(group, 1.0f, _appearTime).SetDelay(_delay);
}

void TutorController::InputStarted() {
  engine::CanvasGroup* group = _cGroup.get();
  if (group == nullptr) return;
  engine::Tweens::Complete(group);
  group->SetAlpha(0.0f);
}

ENGINE_REGISTER_TYPE_WITH(TutorController, "TutorController",
                          [](engine::TypeBuilder<TutorController>& t) {
                            t.Field("_cGroup", &TutorController::_cGroup)
                                .Field("_input", &TutorController::_input)
                                .Field("_delay", &TutorController::_delay)
                                .Field("_appearTime", &TutorController::_appearTime);
                          });

}  // namespace Quillmoor
