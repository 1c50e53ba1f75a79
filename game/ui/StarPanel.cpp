#include "game/ui/StarPanel.h"

#include <string>

#include "engine/content/TypeBuilder.h"
#include "game/core/PlayerInfoPrefs.h"

namespace Quillmoor {

void StarPanel::OnEnable() {
  _stars = &PlayerInfoPrefs::Stars();
  _stars->Changed.Join<&StarPanel::StarsChanged>(this);
  StarsChanged(_stars->Value());
}

void StarPanel::OnDisable() {
  if (_stars) _stars->Changed.Leave<&StarPanel::StarsChanged>(this);
}

void StarPanel::StarsChanged(const int32_t& value) {
  if (_text) _text->text = std::to_string(value);
}

ENGINE_REGISTER_TYPE_WITH(StarPanel, "StarPanel", [](engine::TypeBuilder<StarPanel>& t) {
  t.Field("_text", &StarPanel::_text);
});

}  // namespace Quillmoor
