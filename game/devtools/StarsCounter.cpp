#include "game/devtools/StarsCounter.h"

#include <string>

#include "engine/content/TypeBuilder.h"
#include "game/core/PlayerInfoPrefs.h"

namespace DevTools {

void StarsCounter::OnEnable() {
  _stars = &PlayerInfoPrefs::Stars();
  _stars->Changed.Join<&StarsCounter::StarsChanged>(this);
}

void StarsCounter::OnDisable() {
  if (_stars) _stars->Changed.Leave<&StarsCounter::StarsChanged>(this);
}

void StarsCounter::StarsChanged(const int32_t& value) {
  if (_text) _text->text = "Stars: " + std::to_string(value);
}

ENGINE_REGISTER_TYPE_WITH(StarsCounter, "StarsCounter", [](engine::TypeBuilder<StarsCounter>& t) {
  t.Field("_text", &StarsCounter::_text);
});

}  // namespace DevTools
