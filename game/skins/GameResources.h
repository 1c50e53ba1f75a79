#pragma once

#include <memory>
#include <string>

#include "engine/content/OrderedDictionary.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Object.h"
#include "game/skins/HoleSettings.h"

namespace Quillmoor {

using HoleSettingsCatalogue = engine::OrderedDictionary<std::shared_ptr<Quillmoor::HoleSettings>>;

// The catalogue of hole skins by id, in authored order (the default skin is the first free one).
class GameResources : public engine::Object {
 public:
  // The dictionary itself.
  const HoleSettingsCatalogue& HoleSettings() const { return _holeSettings; }

  // The first entry whose key equals `id` (ordinal comparison); null when there is none.
  std::shared_ptr<Quillmoor::HoleSettings> FindSkin(const std::string& id) const;
  // The first entry in authored order whose authored IsLocked is false; null when none is.
  std::shared_ptr<Quillmoor::HoleSettings> DefaultSkin() const;

  static void Describe(engine::TypeBuilder<GameResources>& t);

 private:
  HoleSettingsCatalogue _holeSettings;
};

}  // namespace Quillmoor
