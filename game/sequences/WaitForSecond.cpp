#include "game/sequences/WaitForSecond.h"

namespace Quillmoor {

engine::Routine WaitForSecond::Do() {
  co_await engine::Seconds(static_cast<float>(_time));
}

void WaitForSecond::Describe(engine::TypeBuilder<WaitForSecond>& t) {
  t.Implements<ISequence>().Field("_time", &WaitForSecond::_time);
}
ENGINE_REGISTER_TYPE(WaitForSecond, "WaitForSecond");

}  // namespace Quillmoor
