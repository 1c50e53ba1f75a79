#include "game/sequences/Loading.h"

#include "engine/content/TypeBuilder.h"
#include "engine/loop/Application.h"
#include "game/sequences/GameplayTypeDraw.h"
#include "game/sequences/SequencePlayer.h"

namespace Quillmoor {

void Loading::Start() {
  engine::Application::Get().targetFrameRate = kLoadingFrameRate;
  GameplayTypeDraw::ChooseOnce();
  StartRoutine(SequencePlayer::Play(&_finalSteps));
}

ENGINE_REGISTER_TYPE_WITH(Loading, "Loading", [](engine::TypeBuilder<Loading>& t) {
  t.Field("_finalSteps", &Loading::_finalSteps);
});

}  // namespace Quillmoor
