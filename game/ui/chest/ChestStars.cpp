#include "game/ui/chest/ChestStars.h"

#include "engine/content/TypeBuilder.h"
#include "game/core/PlayerInfoPrefs.h"

namespace Chest {

void ChestStars::Unlock() {
  _locked = false;
  if (_animator) _animator->SetTrigger("open");
  PlayerInfoPrefs::Stars().Add(_cost);
}

void ChestStars::Hide() {
  if (_rootObject) _rootObject->SetActive(false);
}

void ChestStars::Show() {
  if (_text) _text->text = std::to_string(_cost);
  if (_rootObject) _rootObject->SetActive(true);
  if (_animator) _animator->SetTrigger("begin");
}

ENGINE_REGISTER_TYPE_WITH(ChestStars, "ChestStars", [](engine::TypeBuilder<ChestStars>& t) {
  t.Field("_id", &ChestStars::_id)
      .Field("_cost", &ChestStars::_cost)
      .Field("_sprite", &ChestStars::_sprite)
      .Field("_animator", &ChestStars::_animator)
      .Field("_rootObject", &ChestStars::_rootObject)
      .Field("_text", &ChestStars::_text)
      .Method("Clicked", &ChestStars::Clicked)
      .Check([](const ChestStars& s, engine::ContentCheck& c) {
        if (s._cost < 0) c.Problem("_cost", "a prize of stars is 0 or more");
      });
});

}  // namespace Chest
