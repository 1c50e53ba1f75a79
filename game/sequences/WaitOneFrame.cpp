#include "game/sequences/WaitOneFrame.h"

namespace Quillmoor {

engine::Routine WaitOneFrame::Do() {
  co_await engine::NextFrame();
}

void WaitOneFrame::Describe(engine::TypeBuilder<WaitOneFrame>& t) {
  t.Implements<ISequence>();
}
ENGINE_REGISTER_TYPE(WaitOneFrame, "WaitOneFrame");

}  // namespace Quillmoor
