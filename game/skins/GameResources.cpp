#include "game/skins/GameResources.h"

#include <set>

namespace Quillmoor {

std::shared_ptr<Quillmoor::HoleSettings> GameResources::FindSkin(const std::string& id) const {
  const auto* found = _holeSettings.Find(id);
  return found ? *found : nullptr;
}

std::shared_ptr<Quillmoor::HoleSettings> GameResources::DefaultSkin() const {
  for (const auto& [key, skin] : _holeSettings)
    if (skin && !skin->IsLocked()) return skin;
  return nullptr;
}

void GameResources::Describe(engine::TypeBuilder<GameResources>& t) {
  t.Field("_holeSettings", &GameResources::_holeSettings)
      .Check([](const GameResources& r, engine::ContentCheck& check) {
        std::set<std::string> ids;
        for (const auto& [key, skin] : r._holeSettings) {
          std::string field = "_holeSettings[\"" + key + "\"]";
          if (!skin) {
            check.Problem(field, "an entry without a skin");
            continue;
          }
          // Lookups go by key while the store and the chest record the id.
          if (skin->Id() != key)
            check.Problem(field, "the key differs from the skin's id '" + skin->Id() +
                                     "', so the skin could never be worn");
          ids.insert(skin->Id());
        }
        // A skin's entries are its id, id + "Locked" and id + "VideoAdsCount".
        for (const std::string& id : ids) {
          for (const char* suffix : {"Locked", "VideoAdsCount"}) {
            if (ids.count(id + suffix) != 0)
              check.Problem("_holeSettings", "the skin ids '" + id + "' and '" + id + suffix +
                                                 "' would share stored entries");
          }
        }
        if (r.DefaultSkin() == nullptr)
          check.Problem("_holeSettings",
                        "no skin is free from the start, so none can be worn first");
      });
}
ENGINE_REGISTER_TYPE(GameResources, "GameResources");

}  // namespace Quillmoor
